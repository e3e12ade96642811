#pragma once

#include "core/shoplocation.h"

#include <QDialog>

#include <memory>

namespace Ui {
class StartDialog;
}

namespace velmora {

class ShopRegistry;

/// The start dialog: open the demo shop, create a shop or open one. Leaving it asks whether to quit.
class StartDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit StartDialog(ShopRegistry& registry, QWidget* parent = nullptr);
    ~StartDialog() override;

    void accept() override;
    void reject() override;
    /// The shop chosen on OK.
    const ShopLocation& chosenShop() const { return m_chosen; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool ConfirmQuit();

    std::unique_ptr<Ui::StartDialog> ui;
    ShopRegistry& m_registry;
    ShopLocation m_chosen;
};

/// Runs the start dialog unless the command line already named a shop (`chosen` is then that shop); true
/// when a shop is chosen, which is then in `chosen`.
bool RunStartDialog(ShopRegistry& registry, ShopLocation& chosen);

} // namespace velmora
