#pragma once

#include "core/shoplocation.h"

#include <QDialog>

#include <memory>

namespace Ui {
class NewShopDialog;
}

namespace velmora {

class ShopRegistry;

/// "Neuen Shop anlegen": a name and what the new shop starts with; stays open until the shop was created.
class NewShopDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit NewShopDialog(ShopRegistry& registry, QWidget* parent = nullptr);
    ~NewShopDialog() override;

    void accept() override;
    /// The shop created on OK.
    const ShopLocation& createdShop() const { return m_created; }

private:
    void ImportBtnClick();
    void UpdateImportButton();

    std::unique_ptr<Ui::NewShopDialog> ui;
    ShopRegistry& m_registry;
    ShopLocation m_created;
};

/// Runs the dialog; the created shop, invalid when none was created.
ShopLocation RunNewShopDialog(ShopRegistry& registry, QWidget* parent = nullptr);

} // namespace velmora
