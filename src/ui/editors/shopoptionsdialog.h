#pragma once

#include "db/categorytree.h"

#include <QDialog>

#include <memory>

namespace Ui {
class ShopOptionsDialog;
}

namespace velmora {

/// The ten shop options on a copy; saved into the root node of the tree after the question.
class ShopOptionsDialog final : public QDialog
{
    Q_OBJECT

public:
    ShopOptionsDialog(CategoryTree& tree, const QString& caption, QWidget* parent = nullptr);
    ~ShopOptionsDialog() override;

    bool isEdited() const { return m_edited; }
    void accept() override;

private:
    void ShowOptions(const ShopOptions& options);
    ShopOptions ReadOptions() const;
    void RefreshStates();

    std::unique_ptr<Ui::ShopOptionsDialog> ui;
    CategoryTree& m_tree;
    ShopOptions m_saved;
    bool m_edited = false;
    bool m_loading = false;
};

/// "Shop Einstellungen...": true when the dialog ended with OK.
bool EditShopOptions(CategoryTree& tree, const QString& caption, QWidget* parent);

} // namespace velmora
