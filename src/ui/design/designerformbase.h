#pragma once

#include "design/elementdescriptor.h"

#include <QDialog>
#include <QHash>

class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace velmora {

class DesignCanvas;
class DesignElementItem;
class ShopSession;

/// What the page designer and the window designer share: the mock-up canvas, the element commands of the
/// tool bar and the context menu, and what follows a confirmed dialog (the section drawn again, the design
/// marked modified, the element selected again).
class DesignerFormBase : public QDialog
{
    Q_OBJECT

public:
    DesignerFormBase(ShopSession& session, QWidget* parent);
    ~DesignerFormBase() override;

    DesignCanvas* canvas() const { return m_canvas; }
    bool isModified() const { return m_modified; }
    bool detailsShown() const { return m_details; }
    bool additionalDesign() const { return m_additional; }
    /// The command with that caption ("Schriftart", "Füllfarbe", ...), for the tool bar and tests.
    QAction* command(const QString& name) const { return m_commands.value(name); }

protected:
    /// The key an entry of the element's descriptor names in the current view.
    virtual QString composedKey(const ElementDescriptor& element, QStringView entry) const = 0;
    /// Draws the section again from the values (and whatever depends on it).
    virtual void drawSection(DesignerSection section) = 0;
    virtual void drawAll() = 0;
    /// A multi-line or one-line text of the element; design keys unless the window says otherwise.
    virtual QString textValue(const QString& name) const;
    virtual void setTextValue(const QString& name, const QString& value);
    /// Whether a name stands for a content field rather than a design key (the window's link record).
    virtual bool isContentField(const QString&) const { return false; }
    /// Called after the additional design was switched.
    virtual void additionalDesignChanged() {}

    void setModified(bool modified);
    virtual void modifiedChanged() {}
    /// Draws the section of the selection again, marks the design modified and selects the element again.
    void afterChange(DesignerSection section);
    void setAdditionalDesign(bool on);
    void setDetails(bool on);
    void updateCommands();
    /// The tool bar with the element commands; the owner adds its own after them.
    QToolBar* createToolBar();
    QAction* addCommand(const QString& name, const std::function<void()>& handler, bool checkable = false);
    ShopSession& m_session;
    DesignCanvas* m_canvas;
    QString m_caption; ///< the window caption without the drag coordinates

private:
    void EditText();
    void EditFont();
    void EditColor();
    void ChoosePicture();
    void DeletePicture();
    void EditRepeat();
    void EditHyperlink();
    void DeleteHyperlink();
    void EditPosition();
    void EditSize();
    void EditAlign();
    void EditBorder();
    void ToggleBreak();
    void EditScrollbar();
    void EditMenu();
    void ShowContextMenu(QPoint globalPos);
    const ElementDescriptor* selection() const;
    QString key(QStringView entry) const;

    void showContrast(const ElementDescriptor* element);

    QHash<QString, QAction*> m_commands;
    QLabel* m_contrastLabel = nullptr;
    bool m_modified = false;
    bool m_details = false;
    bool m_additional = false;
};

} // namespace velmora
