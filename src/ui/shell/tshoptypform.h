#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TShopTypForm;
}

namespace velmora {

/// The start dialog: open the demo shop, create a shop or open one. Leaving it asks whether to quit.
class TShopTypForm final : public QDialog
{
    Q_OBJECT

public:
    explicit TShopTypForm(QWidget* parent = nullptr);
    ~TShopTypForm() override;

    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool ConfirmQuit();

    std::unique_ptr<Ui::TShopTypForm> ui;
};

/// Runs the start dialog unless the command line already named a shop; true when a shop is chosen.
bool RunStartDialog();

} // namespace velmora
