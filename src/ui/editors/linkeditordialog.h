#pragma once

#include "commands/linkpageeditor.h"
#include "ui/editors/linkpositionwindow.h"
#include "ui/editors/popupcontrols.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class LinkEditorDialog;
}

namespace velmora {

class PicturePreview;
class ShopSession;

/// The link pages editor: one tab per page kind over the rows of the `link` table. It maps rows to controls
/// and back; what is valid and how it is saved is in linkpageeditor.h.
class LinkEditorDialog final : public QDialog
{
    Q_OBJECT

public:
    /// Opens on the tab of `kennung` (0 to 6). Throws VelmoraError when its rows cannot be read.
    LinkEditorDialog(ShopSession& session, const QString& caption, int kennung, QWidget* parent = nullptr);
    ~LinkEditorDialog() override;

    int currentKind() const { return m_kind; }
    /// The current row as the controls show it (on the contact tab the contact row).
    LinkRow shownRow();
    LinkPositionWindow* positionWindow() const { return m_position; }

    void accept() override;
    void reject() override;

private:
    void LoadTab(int kennung);
    void ShowCurrent();
    void SyncControls();
    /// The save question before leaving the row; true when the action may go on.
    bool LeaveRow();
    /// Puts the focus on the control of a refused column.
    void FocusField(const QString& column);
    LinkRow& PageTextRow();
    void ShowPageText(const LinkRow& row);
    void TakePageText(LinkRow& row) const;
    void Navigate(int index);
    void InsertLink();
    void DeleteLink();
    /// "Link bearbeiten": after the save question, the link text takes the focus.
    void EditLink();
    /// "Daten aktualisieren": after the save question, the own links are read anew from the shop.
    void RefreshLinks();
    void CancelRow();
    void ShowList(bool visible);
    void Darstellung();
    void UpdateExtern();
    /// The floating preview follows the shown page's picture; it is closed while "Extern" shows.
    void ShowPreview();
    void UpdateMeta();
    void UpdateNavigator();
    void PositionChosen(int posi);
    /// Shows the "Positionierung" tool window beside the editor.
    void ShowPositionWindow();
    QString WordWrapKey() const;

    std::unique_ptr<Ui::LinkEditorDialog> ui;
    ShopSession& m_session;
    PicturePreview* m_preview;
    int m_kind = -1;
    /// The tab's rows as edited and as stored; a new own link is stored as a row with id -1.
    QList<LinkRow> m_rows, m_stored;
    int m_index = -1;
    LinkRow m_success, m_failure, m_storedSuccess, m_storedFailure;
    int m_kontaktSub = 0;
    PopupControls m_popup;
    bool m_filling = false;
    QPointer<LinkPositionWindow> m_position;
};

/// Opens the link editor modally on the tab of `kennung`; a failed load is shown and nothing opens.
void EditInfoLinks(ShopSession& session, const QString& caption, int kennung, QWidget* parent);

} // namespace velmora
