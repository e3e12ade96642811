/*
 * Shared base of the design editor windows: it owns a DesignCanvas, a table of named actions that
 * run the element commands, and the session whose design values those commands read and write.
 * Each command takes the canvas's selected element, copies its descriptor, runs a property dialog
 * or prompt, and on confirmation calls afterChange, which redraws the element's section, marks the
 * form modified and reselects the element by caption. updateCommands enables each command from the
 * entries the selected descriptor carries and runs on every selection change; drawing and key
 * composition are delegated to other members.
 */
#include "ui/design/designerformbase.h"

#include "core/prompter.h"
#include "core/workspace.h"
#include "db/picturechoice.h"
#include "design/colourcontrast.h"
#include "design/designdialogvalues.h"
#include "design/designeredits.h"
#include "design/shopsession.h"
#include "design/templatelookup.h"
#include "ui/design/colorpickerdialog.h"
#include "ui/design/designcanvas.h"
#include "ui/design/designdialogs.h"
#include "ui/editors/htmleditor.h"
#include "ui/widgets/filedialogs.h"
#include "ui/widgets/minmodal.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

namespace velmora {

DesignerFormBase::DesignerFormBase(ShopSession& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_canvas(new DesignCanvas(this))
{
    m_canvas->setObjectName(QStringLiteral("mockupView"));
    new MinimisableModal(this);
    // Each member handler is wrapped in a lambda so addCommand needs only a name; that name is
    // both the button text and the lookup key, so the same spelling must be used in createToolBar,
    // updateCommands and the context menu.
    const auto add = [this](const char* name, void (DesignerFormBase::*handler)(), bool checkable = false) {
        addCommand(
            QString::fromUtf8(name), [this, handler] { (this->*handler)(); }, checkable);
    };
    add("Bearbeiten", &DesignerFormBase::EditText);
    add("Schriftart", &DesignerFormBase::EditFont);
    add("Füllfarbe", &DesignerFormBase::EditColor);
    add("Wählen", &DesignerFormBase::ChoosePicture);
    add("Abbildung löschen", &DesignerFormBase::DeletePicture);
    add("Wiederholungseffekt", &DesignerFormBase::EditRepeat);
    add("Hyperlink", &DesignerFormBase::EditHyperlink);
    add("Hyperlink löschen", &DesignerFormBase::DeleteHyperlink);
    add("Position", &DesignerFormBase::EditPosition);
    add("Abmessung", &DesignerFormBase::EditSize);
    add("Ausrichten", &DesignerFormBase::EditAlign);
    add("Umrandung", &DesignerFormBase::EditBorder);
    add("Umbruch", &DesignerFormBase::ToggleBreak, true);
    add("Rollbalken", &DesignerFormBase::EditScrollbar);
    add("Menü", &DesignerFormBase::EditMenu);
    // These two flip the form's own flags rather than reading the action's check; setDetails and
    // setAdditionalDesign then set the check to match.
    addCommand(
        QStringLiteral("Details"), [this] { setDetails(!m_details); }, true);
    addCommand(
        QStringLiteral("Zusatzdesign"), [this] { setAdditionalDesign(!m_additional); }, true);

    connect(m_canvas, &DesignCanvas::selectionChanged, this, &DesignerFormBase::updateCommands);
    connect(m_canvas, &DesignCanvas::contextMenuWanted, this, &DesignerFormBase::ShowContextMenu);
    // During a drag the title shows the live geometry relative to the parent, e.g. "Logo [X:10
    // Y:20 H:40 W:100]".
    connect(m_canvas, &DesignCanvas::dragging, this, [this](QRect geometry) {
        setWindowTitle(QStringLiteral("%1 [X:%2 Y:%3 H:%4 W:%5]")
                           .arg(m_caption)
                           .arg(geometry.left())
                           .arg(geometry.top())
                           .arg(geometry.height())
                           .arg(geometry.width()));
    });
}

DesignerFormBase::~DesignerFormBase() = default;

QAction* DesignerFormBase::addCommand(const QString& name, const std::function<void()>& handler,
                                      bool checkable)
{
    auto* action = new QAction(name, this);
    action->setObjectName(name);
    action->setIconText(name); // tool buttons would drop the "..." of "Weitere..."
    action->setCheckable(checkable);
    connect(action, &QAction::triggered, this, handler);
    m_commands.insert(name, action);
    return action;
}

QToolBar* DesignerFormBase::createToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("designToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The toolbar order is fixed here, independent of the order the commands were added; each name
    // must match one added in the constructor.
    for (const char* name : {"Bearbeiten", "Schriftart", "Füllfarbe", "Wählen", "Abbildung löschen",
                             "Wiederholungseffekt", "Hyperlink", "Position", "Abmessung", "Ausrichten",
                             "Umrandung", "Umbruch", "Rollbalken", "Menü", "Details", "Zusatzdesign"})
        bar->addAction(m_commands.value(QString::fromUtf8(name)));
    // showContrast does nothing while this label does not exist, so updateCommands can run before
    // the toolbar is built.
    m_contrastLabel = new QLabel(bar);
    m_contrastLabel->setObjectName(QStringLiteral("contrastWarningLabel"));
    m_contrastLabel->setStyleSheet(QStringLiteral("color:#8a1c00;padding-left:8px;"));
    bar->addWidget(m_contrastLabel);
    return bar;
}

const ElementDescriptor* DesignerFormBase::selection() const
{
    const DesignElementItem* item = m_canvas->selected();
    // The pointer lives only as long as the selected item; redraws replace items, which is why
    // each element command below copies the descriptor first.
    return item ? &item->descriptor() : nullptr;
}

QString DesignerFormBase::key(QStringView entry) const
{
    const ElementDescriptor* element = selection();
    // No selection yields an empty key.
    return element ? composedKey(*element, entry) : QString();
}

QString DesignerFormBase::textValue(const QString& name) const
{
    return m_session.values().get(name);
}

void DesignerFormBase::setTextValue(const QString& name, const QString& value)
{
    m_session.values().set(name, value);
}

void DesignerFormBase::setModified(bool modified)
{
    // Notifies only on an actual change of the flag.
    if (m_modified == modified)
        return;
    m_modified = modified;
    modifiedChanged();
}

void DesignerFormBase::afterChange(DesignerSection section)
{
    // Caption and section are read before dropSelection, since the selected item may not survive
    // drawSection.
    const DesignElementItem* selected = m_canvas->selected();
    const QString caption = selected ? selected->caption() : QString();
    const QString where = selected ? selected->descriptor().value(u"Section") : QString();
    m_canvas->dropSelection();
    drawSection(section);
    setModified(true);
    // Redrawing creates new items, so the element is found again by caption within its section; if
    // none matches, select gets nullptr and nothing stays selected.
    if (!caption.isEmpty())
        m_canvas->select(m_canvas->findElement(caption, where));
    updateCommands();
}

void DesignerFormBase::setAdditionalDesign(bool on)
{
    m_additional = on;
    m_commands.value(QStringLiteral("Zusatzdesign"))->setChecked(on);
    // The caption is looked up anew after the switch, in any section; an element that no longer
    // exists leaves nothing selected.
    const QString caption = m_canvas->selected() ? m_canvas->selected()->caption() : QString();
    additionalDesignChanged();
    m_canvas->select(caption.isEmpty() ? nullptr : m_canvas->findElement(caption));
    updateCommands();
}

void DesignerFormBase::setDetails(bool on)
{
    m_details = on;
    m_commands.value(QStringLiteral("Details"))->setChecked(on);
    const QString caption = m_canvas->selected() ? m_canvas->selected()->caption() : QString();
    m_canvas->dropSelection();
    drawAll();
    // a selection that became invisible is dropped
    m_canvas->select(caption.isEmpty() ? nullptr : m_canvas->findElement(caption));
}

void DesignerFormBase::updateCommands()
{
    const ElementDescriptor* element = selection();
    const auto enable = [this](const char* name, bool on) {
        m_commands.value(QString::fromUtf8(name))->setEnabled(on);
    };
    // has is false without a selection, so every descriptor-based command is disabled then; the
    // later element-> reads sit behind has(...) && and run only with a selection.
    const auto has = [element](const char16_t* entry) { return element && element->has(QStringView(entry)); };
    enable("Bearbeiten", has(u"TextName") || has(u"StringName"));
    enable("Schriftart", has(u"FontName"));
    enable("Füllfarbe", has(u"HGColorName"));
    enable("Wählen", has(u"ImageName"));
    enable("Abbildung löschen",
           has(u"ImageName") && !element->flag(u"ImageNoDelete") && !textValue(key(u"ImageName")).isEmpty());
    enable("Wiederholungseffekt", has(u"HGRepeatName"));
    enable("Hyperlink", has(u"HyperlinkName"));
    // The hyperlink value is read under the raw HyperlinkName, not a composed key, as
    // EditHyperlink and DeleteHyperlink use it.
    enable("Hyperlink löschen",
           has(u"HyperlinkName") && !m_session.values().get(element->value(u"HyperlinkName")).isEmpty());
    enable("Position", has(u"PosName"));
    // Elements that name their own top label get the command under a different title.
    m_commands.value(QStringLiteral("Position"))
        ->setText(has(u"PosTopLabelName") ? QStringLiteral("Abstand") : QStringLiteral("Position"));
    enable("Abmessung", has(u"WidthName") || has(u"HeightName"));
    enable("Ausrichten", has(u"AlignName"));
    enable("Umrandung", has(u"BorderName"));
    enable("Umbruch", has(u"BreakName"));
    // The check is refreshed from the stored switch on every update rather than kept from the last
    // click.
    m_commands.value(QStringLiteral("Umbruch"))
        ->setChecked(has(u"BreakName") && BreakSwitchOn(m_session.values(), element->value(u"BreakName")));
    enable("Rollbalken", has(u"ScrollName"));
    // Only elements whose FontName is Menu, in any case, offer the menu dialog.
    enable("Menü",
           element && element->value(u"FontName").compare(QStringLiteral("Menu"), Qt::CaseInsensitive) == 0);
    showContrast(element);
}

void DesignerFormBase::showContrast(const ElementDescriptor* element)
{
    if (!m_contrastLabel)
        return;
    QString warning;
    // The warning needs both text and fill; the text colour key is FontColor followed by the
    // composed font key.
    if (element && element->has(u"FontName") && element->has(u"HGColorName")) {
        const QString text = m_session.values().get(QStringLiteral("FontColor") + key(u"FontName"));
        warning = ContrastWarning(text, m_session.values().get(key(u"HGColorName")));
    }
    // An empty warning clears both the text and the tooltip.
    m_contrastLabel->setText(warning);
    m_contrastLabel->setToolTip(warning.isEmpty() ? QString()
                                                  : QStringLiteral("Text- und Füllfarbe dieses Elements"));
}

void DesignerFormBase::ShowContextMenu(QPoint globalPos)
{
    if (!selection())
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("elementMenu"));
    // Only enabled commands are listed, so the menu offers just what applies to the element.
    const auto add = [&](QMenu* into, const char* name) {
        QAction* action = m_commands.value(QString::fromUtf8(name));
        if (action->isEnabled())
            into->addAction(action);
    };
    for (const char* name : {"Bearbeiten", "Schriftart", "Füllfarbe"})
        add(&menu, name);
    QMenu* picture = menu.addMenu(QStringLiteral("Abbildung"));
    for (const char* name : {"Wählen", "Abbildung löschen", "Wiederholungseffekt"})
        add(picture, name);
    QMenu* link = menu.addMenu(QStringLiteral("Hyperlink"));
    for (const char* name : {"Hyperlink", "Hyperlink löschen"})
        add(link, name);
    for (const char* name :
         {"Position", "Abmessung", "Ausrichten", "Umrandung", "Umbruch", "Rollbalken", "Menü"})
        add(&menu, name);
    // A submenu with no enabled entries is hidden instead of shown empty.
    picture->menuAction()->setVisible(!picture->isEmpty());
    link->menuAction()->setVisible(!link->isEmpty());
    menu.addSeparator();
    add(&menu, "Details");
    add(&menu, "Zusatzdesign");
    menu.exec(globalPos);
}

void DesignerFormBase::EditText()
{
    const ElementDescriptor* element = selection();
    if (!element)
        return;
    // Copied so that kept.section() stays valid in afterChange after the canvas drops and redraws
    // the selected item.
    const ElementDescriptor kept = *element;
    const QString caption = kept.caption();
    // StringName takes precedence: such elements get a plain text prompt, others the HTML editor
    // under TextName.
    if (kept.has(u"StringName")) {
        const QString name = kept.value(u"StringName");
        const std::optional<QString> text =
            CurrentPrompter().askText(QStringLiteral("Bearbeiten"), caption, textValue(name), 0);
        // A cancelled prompt gives no value and leaves the stored text untouched.
        if (!text)
            return;
        setTextValue(name, *text);
    } else {
        const QString name = kept.value(u"TextName");
        QString text = textValue(name);
        if (!EditHtmlText(this, caption, text))
            return;
        setTextValue(name, text);
    }
    afterChange(kept.section());
}

void DesignerFormBase::EditFont()
{
    if (const ElementDescriptor* element = selection()) {
        const ElementDescriptor kept = *element;
        // key() is composed from the live selection, so it has to be called before afterChange
        // drops it.
        if (EditDesignFont(this, kept.caption(), m_session, key(u"FontName")))
            afterChange(kept.section());
    }
}

void DesignerFormBase::EditColor()
{
    const ElementDescriptor* element = selection();
    if (!element)
        return;
    const ElementDescriptor kept = *element;
    const QString colorKey = key(u"HGColorName");
    ColorValue color = ReadDesignColor(m_session.values().get(colorKey));
    // areas have no place to drop the picker below: it opens in the middle of the screen
    QWidget* anchor = kept.caption().startsWith(QStringLiteral("Bereich")) ? nullptr : this;
    // The ColorCanEmpty flag decides whether no colour may be chosen.
    if (!ChooseColor(anchor, kept.caption(), color, kept.flag(u"ColorCanEmpty")))
        return;
    m_session.values().set(colorKey, DesignColorText(color));
    afterChange(kept.section());
}

void DesignerFormBase::ChoosePicture()
{
    const ElementDescriptor* element = selection();
    if (!element)
        return;
    const ElementDescriptor kept = *element;
    const QString pictureKey = key(u"ImageName");
    // The design's own picture list is images.design inside the design's folder under
    // DesignsFolder.
    const QString designPictures =
        QDir(DesignsFolder()).filePath(m_session.designName() + QStringLiteral("/images.design"));
    const std::optional<QString> result =
        ChooseShopPicture(this, m_session, textValue(pictureKey), designPictures);
    if (!result)
        return;
    setTextValue(pictureKey, *result);
    afterChange(kept.section());
}

void DesignerFormBase::DeletePicture()
{
    const ElementDescriptor* element = selection();
    if (!element)
        return;
    const ElementDescriptor kept = *element;
    setTextValue(key(u"ImageName"), QString());
    // Outside details mode the selection is dropped first, so afterChange captures no caption and
    // reselects nothing; with details the element stays selected after the redraw.
    if (!m_details)
        m_canvas->dropSelection();
    afterChange(kept.section());
}

void DesignerFormBase::EditRepeat()
{
    if (const ElementDescriptor* element = selection()) {
        const ElementDescriptor kept = *element;
        if (EditDesignRepeat(this, kept.caption(), m_session, key(u"HGRepeatName")))
            afterChange(kept.section());
    }
}

void DesignerFormBase::EditHyperlink()
{
    if (const ElementDescriptor* element = selection()) {
        const ElementDescriptor kept = *element;
        if (EditDesignHyperlink(this, kept.caption(), m_session, kept.value(u"HyperlinkName")))
            afterChange(kept.section());
    }
}

void DesignerFormBase::DeleteHyperlink()
{
    if (const ElementDescriptor* element = selection()) {
        const ElementDescriptor kept = *element;
        // Clearing stores an empty value under the raw HyperlinkName key, with no dialog.
        m_session.values().set(kept.value(u"HyperlinkName"), QString());
        afterChange(kept.section());
    }
}

void DesignerFormBase::EditPosition()
{
    const ElementDescriptor* element = selection();
    if (!element)
        return;
    const ElementDescriptor kept = *element;
    PosDialogKeys keys;
    keys.stem = kept.value(u"PosName");
    // PosWerbung is placed from the right and bottom with minimums of 0; every other element takes
    // parts, labels, bounds and disabled flags from its descriptor, keeping the PosDialogKeys
    // defaults where a part or label is missing.
    if (keys.stem == QLatin1String("PosWerbung")) {
        keys.leftPart = QStringLiteral("Right");
        keys.topPart = QStringLiteral("Bottom");
        keys.leftLabel = QStringLiteral("Von rechts:");
        keys.topLabel = QStringLiteral("Von unten:");
        keys.leftMin = keys.topMin = QStringLiteral("0");
    } else {
        if (kept.has(u"PosLeftName"))
            keys.leftPart = kept.value(u"PosLeftName");
        if (kept.has(u"PosTopName"))
            keys.topPart = kept.value(u"PosTopName");
        if (kept.has(u"PosLeftLabelName"))
            keys.leftLabel = kept.value(u"PosLeftLabelName");
        if (kept.has(u"PosTopLabelName"))
            keys.topLabel = kept.value(u"PosTopLabelName");
        keys.leftMin = kept.value(u"PosLeftMin");
        keys.leftMax = kept.value(u"PosLeftMax");
        keys.topMin = kept.value(u"PosTopMin");
        keys.topMax = kept.value(u"PosTopMax");
        keys.leftDisabled = kept.flag(u"DisablePosLeft");
        keys.topDisabled = kept.flag(u"DisablePosTop");
    }
    if (EditDesignPos(this, kept.caption(), m_session, keys))
        afterChange(kept.section());
}

void DesignerFormBase::EditSize()
{
    const ElementDescriptor* element = selection();
    if (!element)
        return;
    const ElementDescriptor kept = *element;
    SizeDialogKeys keys;
    keys.widthKey = key(u"WidthName");
    keys.heightKey = key(u"HeightName");
    // Missing minimums default to 0.
    keys.minWidth = kept.number(u"MinWidth", 0);
    keys.minHeight = kept.number(u"MinHeight", 0);
    keys.widthPercent = kept.flag(u"WidthProzent");
    keys.heightPercent = kept.flag(u"HeightProzent");
    if (!EditDesignSize(this, kept.caption(), m_session, keys))
        return;
    afterChange(kept.section());
    // Some elements size the main section too; it is redrawn after the element's own section
    // unless that section was Main already.
    if (kept.flag(u"DoResizeMain") && kept.section() != DesignerSection::Main)
        drawSection(DesignerSection::Main);
}

void DesignerFormBase::EditAlign()
{
    if (const ElementDescriptor* element = selection()) {
        const ElementDescriptor kept = *element;
        // AlignTyp "V", in any case, selects vertical.
        const bool vertical = kept.value(u"AlignTyp").compare(QStringLiteral("V"), Qt::CaseInsensitive) == 0;
        const QString alignKey = key(u"AlignName");
        // Content-field alignments live in a text edited through the string overload, which offers
        // only horizontal choices; other keys go straight to the design values.
        if (isContentField(alignKey)) {
            QString alignment = textValue(alignKey);
            if (!EditDesignAlign(this, kept.caption(), alignment))
                return;
            setTextValue(alignKey, alignment);
            afterChange(kept.section());
        } else if (EditDesignAlign(this, kept.caption(), m_session, alignKey, vertical)) {
            afterChange(kept.section());
        }
    }
}

void DesignerFormBase::EditBorder()
{
    if (const ElementDescriptor* element = selection()) {
        const ElementDescriptor kept = *element;
        if (EditDesignBorderStyle(this, kept.caption(), m_session, key(u"BorderName")))
            afterChange(kept.section());
    }
}

void DesignerFormBase::ToggleBreak()
{
    if (const ElementDescriptor* element = selection()) {
        const ElementDescriptor kept = *element;
        // Toggles without a dialog, so every click counts as a change and redraws.
        ToggleBreakSwitch(m_session.values(), kept.value(u"BreakName"));
        afterChange(kept.section());
    }
}

void DesignerFormBase::EditScrollbar()
{
    if (const ElementDescriptor* element = selection()) {
        const ElementDescriptor kept = *element;
        if (EditDesignScrollbar(this, kept.caption(), m_session, key(u"ScrollName")))
            afterChange(kept.section());
    }
}

void DesignerFormBase::EditMenu()
{
    if (const ElementDescriptor* element = selection()) {
        const ElementDescriptor kept = *element;
        // The menu dialog takes no key; it works on the session's values directly.
        if (EditDesignMenu(this, kept.caption(), m_session))
            afterChange(kept.section());
    }
}

} // namespace velmora
