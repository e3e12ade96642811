#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TShopNewForm;
}

namespace velmora {

/// "Neuen Shop anlegen": a name and what the new shop starts with; stays open until the shop was created.
class TShopNewForm final : public QDialog
{
    Q_OBJECT

public:
    explicit TShopNewForm(QWidget* parent = nullptr);
    ~TShopNewForm() override;

    void accept() override;

private:
    void ImportBtnClick();
    void UpdateImportButton();

    std::unique_ptr<Ui::TShopNewForm> ui;
};

/// Runs the dialog; true when a shop was created (it is then the current shop).
bool RunNewShopDialog(QWidget* parent = nullptr);

} // namespace velmora
