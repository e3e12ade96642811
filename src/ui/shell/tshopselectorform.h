#pragma once

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TShopSelectorForm;
}

namespace velmora {

/// Lists the shops for choosing one; OK is only possible while one is selected.
class TShopSelectorForm final : public QDialog
{
    Q_OBJECT

public:
    explicit TShopSelectorForm(const QString& caption, QWidget* parent = nullptr);
    ~TShopSelectorForm() override;

    QString selectedShop() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void UpdateOkButton();

    std::unique_ptr<Ui::TShopSelectorForm> ui;
};

/// Runs the shop selector; the chosen name, or nothing on "Abbruch".
std::optional<QString> SelectShop(const QString& caption, int helpContext = 11120, QWidget* parent = nullptr);

} // namespace velmora
