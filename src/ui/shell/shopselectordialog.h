#pragma once

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class ShopSelectorDialog;
}

namespace velmora {

class ShopRegistry;

/// Lists the shops for choosing one, and after them the shop folders that have lost their registry line;
/// OK is only possible while an entry is selected.
class ShopSelectorDialog final : public QDialog
{
    Q_OBJECT

public:
    ShopSelectorDialog(const ShopRegistry& registry, const QString& caption,
                       const QString& currentShop = QString(), QWidget* parent = nullptr);
    ~ShopSelectorDialog() override;

    /// The selected registered shop; empty for none or an orphaned one.
    QString selectedShop() const;
    /// The number of the selected orphaned shop; 0 for none.
    int selectedOrphan() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void UpdateOkButton();

    std::unique_ptr<Ui::ShopSelectorDialog> ui;
    QString m_currentShop;
};

/// Runs the shop selector on the registry as it is on disk; the chosen name, or nothing on "Abbruch".
/// `currentShop` is preselected when it is listed. An orphaned shop that is chosen is first taken back under
/// a name the user gives.
std::optional<QString> SelectShop(ShopRegistry& registry, const QString& caption, int helpContext = 11120,
                                  QWidget* parent = nullptr, const QString& currentShop = QString());

} // namespace velmora
