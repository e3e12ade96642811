#pragma once

#include "commands/categoryeditor.h"
#include "ui/editors/popupcontrols.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CategoryEditorDialog;
}

namespace velmora {

class PicturePreview;
class ShopSession;

/// Edits one node of the category tree; every rule is in categoryeditor.h, the tree file is saved later with
/// the tree.
class CategoryEditorDialog final : public QDialog
{
    Q_OBJECT

public:
    CategoryEditorDialog(ShopSession& session, CategoryNode* node, bool showMetaTags,
                         QWidget* parent = nullptr);
    ~CategoryEditorDialog() override;

    /// The values as the controls show them.
    CategoryEdit collect() const;
    void accept() override;

private:
    void Fill(const CategoryEdit& edit);
    void Changed();
    void Discard();
    void UpdateExtern();
    /// The floating preview follows "Abbildung:"; it is closed while the "Extern" page shows.
    void ShowPreview();
    void UpdateMetaSource();
    void Darstellung();
    void SaveSettings() const;

    std::unique_ptr<Ui::CategoryEditorDialog> ui;
    ShopSession& m_session;
    CategoryNode* m_node;
    CategoryEdit m_snapshot;
    PicturePreview* m_preview;
    QString m_presentation, m_format;
    PopupControls m_popup;
    bool m_filling = false;
    bool m_alignmentKnown = false;
};

/// Opens the category editor for the node; true when the user confirmed and the node was rewritten.
bool EditCategory(ShopSession& session, CategoryNode* node, bool showMetaTags, QWidget* parent);

} // namespace velmora
