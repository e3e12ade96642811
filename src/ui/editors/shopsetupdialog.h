#pragma once

#include "commands/shopsetup.h"

#include <QDialog>

#include <memory>
#include <optional>

class QLineEdit;
class QTableWidget;

namespace Ui {
class ShopSetupDialog;
}

namespace velmora {

class PicturePreview;
class ShopSession;

/// The shop set-up: maps the loaded set-up to its pages and back, and leaves every rule to shopsetup.h.
class ShopSetupDialog final : public QDialog
{
    Q_OBJECT

public:
    /// Throws VelmoraError when the set-up cannot be loaded.
    ShopSetupDialog(ShopSession& session, const QString& caption, SetupPage page, QWidget* parent = nullptr);
    ~ShopSetupDialog() override;

    bool isChanged() const { return m_changed; }
    /// The set-up as the controls show it; nothing when an amount is not one (the user was told).
    std::optional<ShopSetup> collect() const;
    void accept() override;
    void reject() override;

protected:
    /// On the lists Enter edits, Insert adds and Delete deletes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillControls();
    void FillVatGrid();
    void FillShippingGrid(bool inland);
    void FillFeeVatChoices();
    void MarkChanged();
    void PageControlChange(int index);
    /// Picks a picture through the favourites dialog into `field` in its stored form; with Ctrl held the
    /// picture is first copied into the shop's images folder.
    void ChoosePicture(QLineEdit* field);
    /// The logo on "Kopfdaten", the result window's picture on its page; no preview elsewhere.
    void ShowPreview();
    void UstAddOrEdit(bool add);
    void UstDelete();
    void VersandAddOrEdit(bool inland, bool add);
    void VersandDelete(bool inland);
    void UpdateButtons();

    std::unique_ptr<Ui::ShopSetupDialog> ui;
    ShopSession& m_session;
    ShopSetup m_setup;
    bool m_changed = false;
    bool m_loading = false;
    int m_page = 0;
    PicturePreview* m_preview;
};

/// Opens the set-up on `page`; true when it closed with OK. A failed load is shown and nothing opens.
bool EditShopSetup(ShopSession& session, SetupPage page, QWidget* parent);

} // namespace velmora
