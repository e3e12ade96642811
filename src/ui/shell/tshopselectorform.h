#pragma once

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TShopSelectorForm;
}

namespace velmora {

class ShopRegistry;

/// Lists the shops for choosing one; OK is only possible while one is selected.
class TShopSelectorForm final : public QDialog
{
    Q_OBJECT

public:
    TShopSelectorForm(const ShopRegistry& registry, const QString& caption,
                      const QString& currentShop = QString(), QWidget* parent = nullptr);
    ~TShopSelectorForm() override;

    QString selectedShop() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void UpdateOkButton();

    std::unique_ptr<Ui::TShopSelectorForm> ui;
    QString m_currentShop;
};

/// Runs the shop selector; the chosen name, or nothing on "Abbruch".
/// `currentShop` is preselected when it is listed.
std::optional<QString> SelectShop(const ShopRegistry& registry, const QString& caption,
                                  int helpContext = 11120, QWidget* parent = nullptr,
                                  const QString& currentShop = QString());

} // namespace velmora
