/*
 * Shows a whole shop page as a scene of nested DesignElementItem objects built from the session's
 * design values, and lets the user change those values through the mouse, toolbars and
 * sub-dialogs. Each drawing pass lays the page out again, removes the item tree of one section and
 * rebuilds it; every item carries a descriptor text naming the value keys it stands for, which
 * PageKey resolves for the current main view. Edits go straight into the session's values and only
 * mark the form modified; a DesignerFileGuard made at construction lets Übernehmen keep them and
 * Abbruch or Verwerfen bring the files back.
 */
#include "ui/design/pagedesigner.h"

#include "ui_pagedesigner.h"

#include "core/error.h"
#include "core/messages.h"
#include "db/shopdatabase.h"
#include "design/designdialogvalues.h"
#include "design/designeredits.h"
#include "design/designfiles.h"
#include "design/designvaluestore.h"
#include "design/shopsession.h"
#include "ui/design/designcanvas.h"
#include "ui/design/designcolors.h"
#include "ui/design/designdialogs.h"
#include "ui/design/windowdesigner.h"
#include "ui/widgets/userguidekeys.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QMenu>
#include <QPainter>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>

namespace velmora {

namespace {

// Turns a stored border value into a pen: blank text or a width of zero or less draws no border;
// dotted and dashed map to Qt's line styles, anything else is solid.
QPen BorderPen(const QString& value)
{
    if (value.trimmed().isEmpty())
        return Qt::NoPen;
    const BorderValue border = ParseBorder(value);
    if (border.width <= 0)
        return Qt::NoPen;
    const Qt::PenStyle style = border.line == BorderLine::Dotted   ? Qt::DotLine
                               : border.line == BorderLine::Dashed ? Qt::DashLine
                                                                   : Qt::SolidLine;
    return QPen(ToQColor(border.color), border.width, style);
}

// Maps the number ReadAlignment returns: 1 centres, 2 aligns right, any other number aligns left.
Qt::Alignment HorizontalAlignment(const QString& value)
{
    switch (ReadAlignment(value, false)) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// The word used in the captions of the outer frames; any section other than the first three gives
// Rechts.
QString FrameWord(DesignerSection section)
{
    switch (section) {
    case DesignerSection::Top:
        return QStringLiteral("Oben");
    case DesignerSection::Bottom:
        return QStringLiteral("Unten");
    case DesignerSection::Left:
        return QStringLiteral("Links");
    default:
        return QStringLiteral("Rechts");
    }
}

} // namespace

PageDesigner::PageDesigner(ShopSession& session, const QString& caption, QWidget* parent)
    : DesignerFormBase(session, parent), ui(std::make_unique<Ui::PageDesigner>())
{
    ui->setupUi(this);
    InstallGuideKey(this, GuidePage::Design);
    m_caption = caption;
    setWindowTitle(caption);
    ui->canvasLayout->addWidget(m_canvas);
    QToolBar* bar = createToolBar();
    ui->toolBarLayout->addWidget(bar);

    // the page's own commands get a row of their own, so none hides behind the overflow arrow
    bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("pageToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ui->toolBarLayout->addWidget(bar);
    // Each alignment command redraws everything and marks the form modified only when its dialog
    // was confirmed.
    addCommand(QStringLiteral("Ausrichtung Breite"), [this] {
        if (EditDesignFrameCenter(this, QStringLiteral("Ausrichtung Breite"), m_session)) {
            drawAll();
            setModified(true);
        }
    });
    addCommand(QStringLiteral("Ausrichtung Höhe"), [this] {
        if (EditDesignFrameMiddle(this, QStringLiteral("Ausrichtung Höhe"), m_session)) {
            drawAll();
            setModified(true);
        }
    });
    // Toggles the side panel and mirrors its visibility in the command's checked state; the
    // command starts checked.
    QAction* more = addCommand(
        QStringLiteral("Weitere..."),
        [this] {
            ui->sidePanel->setVisible(!ui->sidePanel->isVisible());
            command(QStringLiteral("Weitere..."))->setChecked(ui->sidePanel->isVisible());
        },
        true);
    more->setChecked(true);
    // Commands are fetched back by their text, so these names must match those given to addCommand
    // exactly.
    for (const char* name : {"Ausrichtung Breite", "Ausrichtung Höhe", "Weitere..."})
        bar->addAction(command(QString::fromUtf8(name)));
    // Builds the drop-down for one box: three checkable placements, then a checkable Unsichtbar
    // entry; UpdateBoxMenus reads the actions by index 0 to 3 and relies on this order.
    const auto boxMenu = [this, bar](const QString& title, DesignBox box) {
        auto* menu = new QMenu(title, this);
        menu->setObjectName(title);
        const std::pair<const char*, const char*> places[] = {
            {"Oben", "header"}, {"Links", "tree"}, {"Unten", "footer"}};
        for (const auto& [text, position] : places) {
            QAction* action = menu->addAction(QLatin1String(text));
            action->setObjectName(title + u'/' + QLatin1String(text));
            action->setCheckable(true);
            const QString where = QLatin1String(position);
            connect(action, &QAction::triggered, this, [this, box, where] { PlaceBoxCommand(box, where); });
        }
        QAction* hidden = menu->addAction(QStringLiteral("Unsichtbar"));
        hidden->setObjectName(title + QStringLiteral("/Unsichtbar"));
        hidden->setCheckable(true);
        connect(hidden, &QAction::triggered, this, [this, box] { ToggleBoxCommand(box); });
        auto* button = new QToolButton(bar);
        button->setText(title);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        bar->addWidget(button);
        return menu;
    };
    m_searchMenu = boxMenu(QStringLiteral("Schnellsuche"), DesignBox::Search);
    m_cartMenu = boxMenu(QStringLiteral("Warenkorbinfo"), DesignBox::Cart);
    bar->addSeparator();
    // Übernehmen asks and keeps the changes without closing the form.
    bar->addAction(addCommand(QStringLiteral("Übernehmen"), [this] { takeOver(false); }));
    bar->addAction(addCommand(QStringLiteral("Verwerfen"), [this] { discardChanges(); }));

    connect(ui->OkBtn, &QPushButton::clicked, this, &PageDesigner::OkBtnClick);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &PageDesigner::CancelBtnClick);
    connect(ui->StandardBtn, &QPushButton::clicked, this, &PageDesigner::StandardBtnClick);
    connect(ui->SaveAsBtn, &QPushButton::clicked, this, &PageDesigner::SaveAsBtnClick);
    connect(ui->categoryRadioButton, &QRadioButton::clicked, this,
            [this] { setMainView(MainView::Category); });
    connect(ui->productRadioButton, &QRadioButton::clicked, this, [this] { setMainView(MainView::Product); });
    connect(ui->cartRadioButton, &QRadioButton::clicked, this, [this] { setMainView(MainView::Cart); });
    // Each button opens the window designer for one window kind, with the caption and number from
    // its WindowKindInfo.
    const std::pair<QPushButton*, WindowKind> windows[] = {{ui->serviceButton, WindowKind::Service},
                                                           {ui->contactButton, WindowKind::Kontakt},
                                                           {ui->imprintButton, WindowKind::Impressum},
                                                           {ui->ownButton, WindowKind::Eigene},
                                                           {ui->cartOkButton, WindowKind::Produkteintrag}};
    for (const auto& [button, kind] : windows) {
        const WindowKindInfo& info = WindowKindInfoOf(kind);
        // info is captured by copy, so each lambda keeps its own caption and number.
        connect(button, &QPushButton::clicked, this, [this, info] { OpenWindow(info.caption, info.number); });
    }
    connect(m_canvas, &DesignCanvas::geometryChanged, this, &PageDesigner::GeometryChanged);
    connect(m_canvas, &DesignCanvas::selectionChanged, this, &PageDesigner::SelectionChanged);
    // mouseRule decides how the mouse may change an item; GeometryChanged asks it again whether
    // the item is movable.
    m_canvas->mouseRule = [](const DesignElementItem* item) {
        SelectionRule rule = SelectionRuleOf(item->behaviour());
        // the header, footer and tree areas are sized with the mouse along the keys they stand for
        const ElementDescriptor& d = item->descriptor();
        // Only behaviour 0 items, which area creates, reach this case: a header, footer or tree
        // area with a width or height key becomes sizable.
        if (item->behaviour() == 0 && (d.has(u"WidthName") || d.has(u"HeightName")) &&
            (d.section() == DesignerSection::Header || d.section() == DesignerSection::Footer ||
             d.section() == DesignerSection::Tree))
            rule.sizable = true;
        return rule;
    };

    // The files as they are now are what "Abbruch" brings back.
    m_guard = std::make_unique<DesignerFileGuard>(session);
    // A database error is shown and construction goes on with the menu texts read so far; the
    // records load is skipped when an earlier step throws.
    try {
        // The visible links with posi 1, in menu order, become the header's menu entries, one
        // button each.
        QSqlQuery query = RunStatement(
            session.database(),
            QStringLiteral(
                "select linktext, sort_menu from link where posi=1 and sichtbar=true order by sort_menu"));
        while (query.next())
            m_menuTexts << query.value(0).toString();
        m_records.load(session);
    } catch (const VelmoraError& error) {
        ShowError(error);
    }
    LoadDesign(session);
    drawAll();
    // Standard is offered only when the shop has a design of its own.
    ui->StandardBtn->setEnabled(m_guard->shopHasOwnDesign());
    // OK starts disabled; modifiedChanged sets it from isModified afterwards.
    ui->OkBtn->setEnabled(false);
    ui->CancelBtn->setFocus();
    updateCommands();
    // The box menus start with the checks of the stored positions and visibility.
    UpdateBoxMenus();
}

PageDesigner::~PageDesigner()
{
    m_canvas->dropSelection();
}

QString PageDesigner::composedKey(const ElementDescriptor& element, QStringView entry) const
{
    return PageKey(element, entry, m_view);
}

void PageDesigner::setMainView(MainView view)
{
    // The selection is dropped first because drawSection deletes and rebuilds the main items it
    // could point into.
    m_canvas->dropSelection();
    m_view.view = view;
    // The cart view has no additional design, so switching to it turns that off and disables the
    // Zusatzdesign command below.
    if (view == MainView::Cart && additionalDesign())
        setAdditionalDesign(false);
    // m_view.additionalDesign follows the switch and is what drawProductList reads.
    m_view.additionalDesign = additionalDesign();
    ui->categoryRadioButton->setChecked(view == MainView::Category);
    ui->productRadioButton->setChecked(view == MainView::Product);
    ui->cartRadioButton->setChecked(view == MainView::Cart);
    command(QStringLiteral("Zusatzdesign"))->setEnabled(view != MainView::Cart);
    drawSection(DesignerSection::Main);
}

void PageDesigner::additionalDesignChanged()
{
    // A leftover additional-design switch is ignored while the cart view is shown.
    m_view.additionalDesign = additionalDesign() && m_view.view != MainView::Cart;
    m_canvas->dropSelection();
    drawSection(DesignerSection::Main);
}

void PageDesigner::modifiedChanged()
{
    // OK is enabled only while there are unsaved changes.
    ui->OkBtn->setEnabled(isModified());
}

void PageDesigner::SelectionChanged()
{
    const DesignElementItem* item = m_canvas->selected();
    ui->statusLabel->setText(item ? item->caption() : QString());
    // Reapplied on every selection, since only the view decides whether Zusatzdesign may be used.
    command(QStringLiteral("Zusatzdesign"))->setEnabled(m_view.view != MainView::Cart);
}

// Sets the menu checks from the stored values: the action at index i is checked when the box's
// position equals places[i], and the fourth when the box is hidden; this depends on the order
// boxMenu added them.
void PageDesigner::UpdateBoxMenus()
{
    const auto update = [this](QMenu* menu, DesignBox box) {
        const QString position = BoxPosition(m_session.values(), box);
        const QList<QAction*> actions = menu->actions();
        const char* places[] = {"header", "tree", "footer"};
        for (int i = 0; i < 3; ++i)
            actions.at(i)->setChecked(position == QLatin1String(places[i]));
        actions.at(3)->setChecked(!BoxVisible(m_session.values(), box));
    };
    update(m_searchMenu, DesignBox::Search);
    update(m_cartMenu, DesignBox::Cart);
}

// Both box commands drop the selection, change the stored values, redraw the whole page since a
// box can move between sections, mark the form modified and refresh the menu checks.
void PageDesigner::PlaceBoxCommand(DesignBox box, const QString& position)
{
    m_canvas->dropSelection();
    PlaceBox(m_session.values(), box, position);
    drawAll();
    setModified(true);
    UpdateBoxMenus();
}

void PageDesigner::ToggleBoxCommand(DesignBox box)
{
    m_canvas->dropSelection();
    ToggleBoxVisible(m_session.values(), box);
    drawAll();
    setModified(true);
    UpdateBoxMenus();
}

// Writes a mouse move or resize into the values through StoreGeometry, then rebuilds the affected
// part and selects the element again.
void PageDesigner::GeometryChanged(DesignElementItem* item, QRect geometry)
{
    // Copied, because the redraw below deletes the item.
    const ElementDescriptor element = item->descriptor();
    const SelectionRule rule = m_canvas->mouseRule(item);
    const StoredChange change = StoreGeometry(m_session.values(), element, m_view, geometry, rule.movable);
    setWindowTitle(m_caption);
    m_canvas->dropSelection();
    // Header and footer changes always redraw everything, as do changes StoreGeometry reports as
    // moving the main layout; others rebuild only their own section.
    if (change.layOutMain || element.section() == DesignerSection::Header ||
        element.section() == DesignerSection::Footer)
        drawAll(); // the frameset rows and columns moved
    else
        drawSection(element.section());
    if (change.modified)
        setModified(true);
    // The rebuilt item is looked up by its caption and Section entry, since the old one was
    // deleted by the redraw.
    m_canvas->select(m_canvas->findElement(element.caption(), element.value(u"Section")));
}

// ---- drawing ----

void PageDesigner::removeSection(DesignerSection section)
{
    // Only sections with an area in m_areas are removed; take also drops the entry, so area can
    // insert the new one under the same key.
    if (DesignElementItem* old = m_areas.take(section)) {
        // the selection must not outlive the items it points into
        DesignElementItem* selected = m_canvas->selected();
        if (selected && (selected == old || old->isAncestorOf(selected)))
            m_canvas->dropSelection();
        m_canvas->designScene()->removeItem(old);
        // Deleting the area deletes its child items with it, the whole section.
        delete old;
    }
}

// The four outer frames are drawn before the inner sections; each drawSection lays the page out
// again, and the scene rectangle then follows the page size.
void PageDesigner::drawAll()
{
    m_canvas->dropSelection();
    for (DesignerSection section :
         {DesignerSection::Top, DesignerSection::Bottom, DesignerSection::Left, DesignerSection::Right,
          DesignerSection::Header, DesignerSection::Tree, DesignerSection::Main, DesignerSection::Footer})
        drawSection(section);
    m_canvas->designScene()->setSceneRect(QRectF(QPointF(0, 0), PageSize()));
}

void PageDesigner::drawSection(DesignerSection section)
{
    // The layout is computed anew on every call, so one section can be redrawn alone after a value
    // change.
    m_layout = LayOutPage(m_session.values(), PageSize());
    // Cart has no area of its own: it is drawn inside whichever section holds the cart box, the
    // header unless the stored position is tree or footer.
    if (section == DesignerSection::Cart) {
        const QString position = BoxPosition(m_session.values(), DesignBox::Cart);
        section = position == QLatin1String("tree")     ? DesignerSection::Tree
                  : position == QLatin1String("footer") ? DesignerSection::Footer
                                                        : DesignerSection::Header;
    }
    // The old items go first, so area can register the new section under the same key.
    removeSection(section);
    switch (section) {
    case DesignerSection::Top:
    case DesignerSection::Bottom:
    case DesignerSection::Left:
    case DesignerSection::Right:
        drawOuterFrame(section);
        break;
    case DesignerSection::Header:
        drawHeader();
        break;
    case DesignerSection::Tree:
        drawTree();
        break;
    case DesignerSection::Footer:
        drawFooter();
        break;
    default:
        drawMain();
        break;
    }
}

// Creates the top-level item of a section at its layout rectangle, registers it in m_areas and
// applies its background.
DesignElementItem* PageDesigner::area(DesignerSection section, QRect rect, const QString& descriptor)
{
    auto* item = new DesignElementItem(ElementDescriptor::FromText(descriptor), 0);
    item->setPos(rect.topLeft());
    item->setSize(rect.size());
    // An empty rectangle, such as a frame of zero width, hides the whole section with its
    // children.
    item->setVisible(!rect.isEmpty());
    // Sections whose enum value is below 4 lie at depth 0, all others above them at depth 1.
    item->setZValue(static_cast<int>(section) < 4 ? 0 : 1);
    m_canvas->designScene()->addItem(item);
    m_areas.insert(section, item);
    const ElementDescriptor& d = item->descriptor();
    applyArea(item, d.value(u"HGColorName"), d.value(u"ImageName"), d.value(u"HGRepeatName"));
    return item;
}

// The three key arguments only decide whether each part applies; the keys actually read come from
// the item's descriptor through PageKey for the current view.
void PageDesigner::applyArea(DesignElementItem* item, const QString& colorKey, const QString& backgroundKey,
                             const QString& styleKey)
{
    const DesignValueStore& values = m_session.values();
    const ElementDescriptor& d = item->descriptor();
    const QString color = colorKey.isEmpty() ? QString() : PageKey(d, u"HGColorName", m_view);
    item->fill = color.isEmpty() ? QColor() : DesignColor(values, color);
    // Picture and tiling are set only when a background key was given; without a repeat key both
    // tiling switches come from reading an empty value.
    if (!backgroundKey.isEmpty()) {
        item->picture = DesignPicture(m_session, values.get(PageKey(d, u"ImageName", m_view)));
        const RepeatChoice repeat =
            ReadRepeat(styleKey.isEmpty() ? QString() : values.get(PageKey(d, u"HGRepeatName", m_view)));
        item->tileX = repeat.x;
        item->tileY = repeat.y;
    }
    // The border follows the descriptor's own BorderName entry, whatever the arguments.
    if (d.has(u"BorderName"))
        item->border = BorderPen(values.get(PageKey(d, u"BorderName", m_view)));
}

// Creates a child item from its descriptor text and applies background, font and horizontal
// alignment for the entries the descriptor has.
DesignElementItem* PageDesigner::element(QGraphicsItem* parent, const QString& descriptor, int behaviour,
                                         QRect rect)
{
    auto* item = new DesignElementItem(ElementDescriptor::FromText(descriptor), behaviour, parent);
    item->setPos(rect.topLeft());
    item->setSize(rect.size());
    const ElementDescriptor& d = item->descriptor();
    // Only an ImageName starting with HG is taken as a background here; other image names are left
    // to the caller.
    if (d.has(u"HGColorName") || d.has(u"BorderName"))
        applyArea(item, d.value(u"HGColorName"),
                  d.value(u"ImageName").startsWith(QStringLiteral("HG")) ? d.value(u"ImageName") : QString(),
                  d.value(u"HGRepeatName"));
    if (d.has(u"FontName")) {
        item->font = DesignFont(m_session.values(), PageKey(d, u"FontName", m_view), &item->textColor);
    }
    // Items with AlignTyp V keep their default alignment.
    if (d.has(u"AlignName") && d.value(u"AlignTyp") != QLatin1String("V"))
        item->alignment =
            HorizontalAlignment(m_session.values().get(PageKey(d, u"AlignName", m_view))) | Qt::AlignVCenter;
    return item;
}

// Builds a text item at least 20 wide, then sizes it to its text: a single-line item takes the
// text's width plus 6, a wrapping one keeps its width and grows in height; both end at least 12 by
// 12.
DesignElementItem* PageDesigner::textElement(QGraphicsItem* parent, const QString& descriptor,
                                             const QString& text, const QString& fontElement, QPoint at,
                                             int width, bool singleLine)
{
    DesignElementItem* item = element(parent, descriptor, 1, QRect(at, QSize(std::max(width, 20), 10)));
    // An explicit font key overrides the one the descriptor named.
    if (!fontElement.isEmpty())
        item->font = DesignFont(m_session.values(), fontElement, &item->textColor);
    bool html = false;
    const QString shown = DesignerDisplayText(text, &html);
    item->text = shown;
    item->wrap = !singleLine;
    if (shown.trimmed().isEmpty()) {
        // an empty text takes no room; "Details" shows where it would stand
        item->setVisible(detailsShown());
        item->placeholder = true;
        // Without Details the placeholder is hidden and textless, so it measures as an empty text.
        item->text = detailsShown() ? QStringLiteral("[%1]").arg(item->caption()) : QString();
        item->font.setPixelSize(10);
        item->textColor = QColor(0x60, 0x60, 0x60);
    }
    const QFontMetrics metrics(item->font);
    // Measured inside the item's width less 4 and a height of 10000, so wrapping text can take as
    // many lines as it needs.
    const QRect needed = metrics.boundingRect(QRect(0, 0, int(item->size().width()) - 4, 10000),
                                              singleLine ? 0 : int(Qt::TextWordWrap), item->text);
    const int w = singleLine ? needed.width() + 6 : int(item->size().width());
    item->setSize(QSizeF(std::max(w, 12), std::max(needed.height() + 2, 12)));
    // HTML text is marked as a placeholder too; the mark comes after sizing, which used the
    // converted text.
    if (html)
        item->placeholder = true;
    return item;
}

// Places a picture at the position stored under posStem with Left and Top appended, falling back
// to 0; a loaded picture sets the item's size, otherwise the slot stays 24 by 24.
DesignElementItem* PageDesigner::pictureSlot(QGraphicsItem* parent, const QString& descriptor,
                                             const QString& pictureKey, const QString& posStem)
{
    const DesignValueStore& values = m_session.values();
    const QPoint at(DesignNumberOr(values.get(posStem + QStringLiteral("Left")), 0),
                    DesignNumberOr(values.get(posStem + QStringLiteral("Top")), 0));
    DesignElementItem* item = element(parent, descriptor, 1, QRect(at, QSize(24, 24)));
    // pictures stay above the wide boxes of the wrapping texts, or no click would reach them
    item->setZValue(2);
    item->picture = DesignPicture(m_session, values.get(pictureKey));
    if (item->picture.isNull()) {
        // a slot without a picture is an empty frame seen only with "Details"
        item->placeholder = true;
        item->setVisible(detailsShown());
    } else {
        item->setSize(item->picture.size());
        // A pointing-hand cursor marks pictures that have a link stored under the descriptor's
        // HyperlinkName key.
        if (!values.get(item->descriptor().value(u"HyperlinkName")).isEmpty())
            item->setCursor(Qt::PointingHandCursor);
    }
    return item;
}

// Draws one outer frame: its area, then eight picture slots and eight free texts, all keyed by the
// section name and slot number, e.g. FrameXImage3 with its position under PosFrameXImage3Left and
// Top for slot 3 of a section named X.
void PageDesigner::drawOuterFrame(DesignerSection section)
{
    const QString x = SectionName(section);
    const QString word = FrameWord(section);
    const QRect rect = section == DesignerSection::Top      ? m_layout.top
                       : section == DesignerSection::Bottom ? m_layout.bottom
                       : section == DesignerSection::Left   ? m_layout.left
                                                            : m_layout.right;
    DesignElementItem* frame = area(section, rect,
                                    QStringLiteral("Section=%1;Caption=Bereich - %2;HGColorName=ColorFrame%1;"
                                                   "ImageName=HGFrame%1;HGRepeatName=StyleBodyFrame%1")
                                        .arg(x, word));
    for (int i = 1; i <= 8; ++i) {
        pictureSlot(frame,
                    QStringLiteral("Section=%1;Caption=Abbildung %2 - Bereich %3;ImageName=Frame%1Image%2;"
                                   "PosName=PosFrame%1Image%2;HyperlinkName=HyperlinkFrame%1Image%2")
                        .arg(x)
                        .arg(i)
                        .arg(word),
                    QStringLiteral("Frame%1Image%2").arg(x).arg(i),
                    QStringLiteral("PosFrame%1Image%2").arg(x).arg(i));
        const QString stem = QStringLiteral("PosFrame%1Text%2").arg(x).arg(i);
        const QPoint at(DesignNumber(m_session.values(), stem + QStringLiteral("Left")),
                        DesignNumber(m_session.values(), stem + QStringLiteral("Top")));
        const QString key = QStringLiteral("Frame%1Text%2").arg(x).arg(i);
        // Each text may wrap up to the frame's right edge: its width is the frame's width less its
        // left offset.
        textElement(
            frame,
            QStringLiteral("Section=%1;Caption=Text %2 - Bereich %3;TextName=%4;FontName=%4;PosName=%5;"
                           "DoResize%1Labels")
                .arg(x)
                .arg(i)
                .arg(word, key, stem),
            m_session.values().get(key), QString(), at, rect.width() - at.x());
    }
}

// Draws the header area with logo, banner, ten picture slots, three titles, the menu row and any
// boxes placed in the header.
void PageDesigner::drawHeader()
{
    const DesignValueStore& values = m_session.values();
    DesignElementItem* header = area(
        DesignerSection::Header, m_layout.header,
        QStringLiteral("Section=Header;Caption=Bereich - Kopf;HGColorName=ColorHeader;ImageName=HGHeader;"
                       "HGRepeatName=StyleBodyHeader;HeightName=HeightFrameHeader;MinHeight=10"));
    pictureSlot(header,
                QStringLiteral(
                    "Section=Header;Caption=Logo;ImageName=Logo;PosName=PosLogo;HyperlinkName=HyperlinkLogo"),
                QStringLiteral("Logo"), QStringLiteral("PosLogo"));
    pictureSlot(
        header,
        QStringLiteral(
            "Section=Header;Caption=Banner;ImageName=Banner;PosName=PosBanner;HyperlinkName=HyperlinkBanner"),
        QStringLiteral("Banner"), QStringLiteral("PosBanner"));
    for (int i = 1; i <= 10; ++i)
        pictureSlot(
            header,
            QStringLiteral("Section=Header;Caption=Abbildung %1 - Bereich Kopf;ImageName=HeaderImage%1;"
                           "PosName=PosHeaderImage%1;HyperlinkName=HyperlinkHeaderImage%1")
                .arg(i),
            QStringLiteral("HeaderImage%1").arg(i), QStringLiteral("PosHeaderImage%1").arg(i));
    // The titles wrap at the centre width when the left frame is shown, else at the header's width.
    const int right = m_layout.left.isEmpty()
                          ? m_layout.header.width()
                          : std::min(DesignNumber(values, QStringLiteral("WidthFrameCenter"), 1000),
                                     m_layout.header.width());
    // Caption, descriptor text entry, font key and position stem of each title; the text key is
    // what follows the =, e.g. ShopTitel from StringName=ShopTitel.
    const std::tuple<const char*, const char*, const char*, const char*> titles[] = {
        {"Überschrift", "StringName=ShopTitel", "ShopTitel", "PosShoptitel"},
        {"Überschrift 2", "TextName=ShopUntertitel", "ShopUnterTitel", "PosShopUntertitel"},
        {"Überschrift 3", "TextName=ShopUntertitel2", "ShopUnterTitel2", "PosShopUntertitel2"}};
    for (const auto& [caption, textEntry, font, pos] : titles) {
        const QString stem = QLatin1String(pos);
        const QPoint at(DesignNumber(values, stem + QStringLiteral("Left")),
                        DesignNumber(values, stem + QStringLiteral("Top")));
        const QString textKey = QString::fromUtf8(textEntry).section(u'=', 1);
        textElement(header,
                    QStringLiteral("Section=Header;Caption=%1;%2;FontName=%3;PosName=%4;DoResizeHeaderLabels")
                        .arg(QString::fromUtf8(caption), QLatin1String(textEntry), QLatin1String(font), stem),
                    values.get(textKey), QString(), at, right - at.x());
    }
    // The menu: one button per menu link, each WidthMenuItem wide.
    const int itemWidth = std::max(DesignNumber(values, QStringLiteral("WidthMenuItem"), 110), 10);
    // Width at least 10 and height at least 18, as the MinWidth and MinHeight entries of the menu
    // descriptor say; 4 links with WidthMenuItem 110 give a 440 wide menu.
    const int itemHeight = std::max(DesignNumber(values, QStringLiteral("HeightMenu"), 20), 18);
    const QPoint menuAt(DesignNumber(values, QStringLiteral("PosMenuLeft")),
                        DesignNumber(values, QStringLiteral("PosMenuTop")));
    const int entries = static_cast<int>(m_menuTexts.size());
    // The menu holds one child per link, placed side by side at i times the item width.
    DesignElementItem* menu = element(
        header,
        QStringLiteral("Section=Header;Caption=Menü;FontName=Menu;PosName=PosMenu;WidthName=WidthMenuItem;"
                       "HeightName=HeightMenu;MinWidth=10;MinHeight=18;AlignName=AlignMenuItem"),
        1, QRect(menuAt, QSize(std::max(entries, 1) * itemWidth, itemHeight)));
    // With no links the menu keeps one item's width and is a placeholder seen only with Details.
    if (entries == 0) {
        menu->placeholder = true;
        menu->setVisible(detailsShown());
    }
    const MenuStyle style = ReadMenuStyle(values);
    // Entries take the menu style's colours where IsRealColor accepts them, else no fill, black
    // text and no border; hover colours are set only when real.
    for (int i = 0; i < entries; ++i) {
        DesignElementItem* entry =
            element(menu, QStringLiteral("Section=Header;Caption=Menüeintrag;FontName=Menu"), 5,
                    QRect(i * itemWidth, 0, itemWidth, itemHeight));
        entry->fill = IsRealColor(style.button) ? ToQColor(style.button) : QColor();
        entry->textColor = IsRealColor(style.fontColor) ? ToQColor(style.fontColor) : QColor(Qt::black);
        entry->border =
            style.borderWidth > 0 ? QPen(ToQColor(style.border), style.borderWidth) : QPen(Qt::NoPen);
        entry->text = m_menuTexts.at(i);
        // Read from AlignMenuItem directly, the same key the menu's descriptor names.
        entry->alignment =
            HorizontalAlignment(values.get(QStringLiteral("AlignMenuItem"))) | Qt::AlignVCenter;
        entry->wrap = false;
        if (IsRealColor(style.buttonOver))
            entry->hoverFill = ToQColor(style.buttonOver);
        if (IsRealColor(style.fontColorOver))
            entry->hoverTextColor = ToQColor(style.fontColorOver);
        entry->enableHoverLook();
    }
    drawBoxes(header, QStringLiteral("header"));
}

// Draws the quick search and the cart info inside owner when their stored position equals
// position; a hidden box is drawn only with Details, and then as a placeholder.
void PageDesigner::drawBoxes(DesignElementItem* owner, const QString& position)
{
    const DesignValueStore& values = m_session.values();
    const QString section = owner->descriptor().value(u"Section");
    if (BoxPosition(values, DesignBox::Search) == position &&
        (BoxVisible(values, DesignBox::Search) || detailsShown())) {
        const QPoint at(DesignNumber(values, QStringLiteral("PosSearchLeft")),
                        DesignNumber(values, QStringLiteral("PosSearchTop")));
        const QString label = DesignerDisplayText(values.get(QStringLiteral("TextSuchen")));
        const QFont labelFont = DesignFont(values, QStringLiteral("Suchen"));
        // The label's width decides where the input starts, and the box spans label, input and 50
        // for the button: a 40 pixel label gives 46, which with an input 100 wide makes 196.
        const int labelWidth = QFontMetrics(labelFont).horizontalAdvance(label) + 6;
        const int inputWidth = std::max(DesignNumber(values, QStringLiteral("WidthSearchInput"), 100), 10);
        DesignElementItem* box = element(
            owner,
            QStringLiteral(
                "Section=%1;Caption=Schnellsuche;FontName=Suchen;PosName=PosSearch;TextName=TextSuchen")
                .arg(section),
            1, QRect(at, QSize(labelWidth + inputWidth + 50, 22)));
        box->text = label;
        box->alignment = Qt::AlignLeft | Qt::AlignVCenter;
        box->wrap = false;
        if (!BoxVisible(values, DesignBox::Search))
            box->placeholder = true;
        // Input and button are children of the box, placed relative to it.
        element(box,
                QStringLiteral("Section=%1;Caption=Eingabe;FontName=InputSearch;HGColorName=ColorInputSearch;"
                               "BorderName=BorderInputSearch;WidthName=WidthSearchInput")
                    .arg(section),
                4, QRect(labelWidth, 2, inputWidth, 18));
        DesignElementItem* button = element(
            box,
            QStringLiteral("Section=%1;Caption=Schalter;FontName=ButtonSearch;HGColorName=ColorButtonSearch;"
                           "BorderName=BorderButtonSearch;ImageName=gSearch;StringName=TextStartSuche")
                .arg(section),
            4, QRect(labelWidth + inputWidth + 4, 1, 44, 20));
        // A stored search picture replaces the button text and sets the button's size.
        const QPixmap picture = DesignPicture(m_session, values.get(QStringLiteral("gSearch")));
        if (!picture.isNull()) {
            button->picture = picture;
            button->setSize(picture.size());
        } else {
            button->text = DesignerDisplayText(values.get(QStringLiteral("TextStartSuche")));
            button->alignment = Qt::AlignCenter;
        }
    }
    if (BoxPosition(values, DesignBox::Cart) == position &&
        (BoxVisible(values, DesignBox::Cart) || detailsShown())) {
        const QPoint at(DesignNumber(values, QStringLiteral("PosCartLeft")),
                        DesignNumber(values, QStringLiteral("PosCartTop")));
        const int width = std::max(DesignNumber(values, QStringLiteral("WidthCart"), 150), 20);
        const QFont head = DesignFont(values, QStringLiteral("CartHead"));
        const QFont body = DesignFont(values, QStringLiteral("Cart"));
        const int spacing = std::max(DesignNumber(values, QStringLiteral("SpacingCart")), 0);
        const int headHeight = QFontMetrics(head).height() + 4;
        const int bodyHeight = QFontMetrics(body).height() + 4;
        // The box is the heading, the spacing, two body lines and 4 high, each line being its font
        // height plus 4: fonts 16 and 14 high with spacing 2 give 20 + 2 + 36 + 4 = 62. Its items
        // carry Section=Cart whatever area holds them, which drawSection maps back to the holding
        // section.
        DesignElementItem* box =
            element(owner,
                    QStringLiteral("Section=Cart;Caption=Warenkorbinfo;BorderName=BorderCart;PosName=PosCart;"
                                   "WidthName=WidthCart;"
                                   "TextName=TextCart"),
                    1, QRect(at, QSize(width, headHeight + spacing + 2 * bodyHeight + 4)));
        if (!BoxVisible(values, DesignBox::Cart))
            box->placeholder = true;
        const QString spacingEntries = QStringLiteral(
            "PosName=Spacing;PosLeftName=Cart;PosLeftLabelName=Abstand:;PosLeftMin=0;DisablePosTop");
        DesignElementItem* heading =
            element(box,
                    QStringLiteral("Section=Cart;Caption=Warenkorbinfo - Überschrift;FontName=CartHead;"
                                   "AlignName=AlignCartHead;HGColorName=ColorCartHead;") +
                        spacingEntries,
                    4, QRect(2, 2, width - 4, headHeight));
        heading->text = DesignerDisplayText(values.get(QStringLiteral("TextCart")));
        DesignElementItem* shown = element(
            box,
            QStringLiteral("Section=Cart;Caption=Warenkorbinfo - Anzeige;FontName=Cart;AlignName=AlignCart;"
                           "HGColorName=ColorCart;") +
                spacingEntries,
            4, QRect(2, 2 + headHeight + spacing, width - 4, 2 * bodyHeight));
        shown->text = QStringLiteral("2 Artikel\n25,90 EUR");
        shown->alignment |= Qt::AlignVCenter;
    }
}

// Draws the navigation area with a fixed sample tree of six rows, four picture slots and any boxes
// placed in the tree.
void PageDesigner::drawTree()
{
    const DesignValueStore& values = m_session.values();
    DesignElementItem* tree =
        area(DesignerSection::Tree, m_layout.tree,
             QStringLiteral(
                 "Section=Tree;Caption=Bereich - Navigation;HGColorName=ColorTree;ImageName=HGTree;"
                 "HGRepeatName=StyleBodyTree;ScrollName=StyleBodyTree;WidthName=WidthFrameTree;MinWidth=10"));
    const QPoint margin(DesignNumber(values, QStringLiteral("MarginTreeLeft")),
                        DesignNumber(values, QStringLiteral("MarginTreeTop")));
    const int indent = std::max(DesignNumber(values, QStringLiteral("TreeIdent")), 0);
    const int spacing = std::max(DesignNumber(values, QStringLiteral("TreeSpacing")), 0);
    // The category block starts at the tree margins and takes the remaining width, at least 10;
    // its height is set once the rows are laid out.
    DesignElementItem* block = element(
        tree,
        QStringLiteral("Section=Tree;Caption=Bereich - Kathegorie;PosName=MarginTree;PosLeftLabelName=Links:;"
                       "PosTopLabelName=Oben:;PosLeftMin=0;PosTopMin=0"),
        4, QRect(margin, QSize(std::max(m_layout.tree.width() - margin.x() - 2, 10), 10)));
    // Both folder pictures are loaded once and shared by all rows.
    const QPixmap open = DesignPicture(m_session, values.get(QStringLiteral("gFolderOpen")));
    const QPixmap closed = DesignPicture(m_session, values.get(QStringLiteral("gFolder")));
    const QString subEntries = QStringLiteral(
        "PosName=Tree;PosLeftName=Ident;PosTopName=Spacing;PosLeftLabelName=Einzug:;PosTopLabelName=Abstand:;"
        "PosLeftMin=0;PosTopMin=0");
    struct Row
    {
        const char* caption;
        QString descriptor;
        QString text;
        int level;
        bool folderOpen;
    };
    // A fixed sample: two link rows, two top categories of which the first is open, and two
    // subcategories under it, one shown as selected.
    const QList<Row> rows = {
        {"Linkeintrag", QStringLiteral("FontName=TreeLink"), QStringLiteral("Startseite"), 0, false},
        {"Hauptkategorie", QStringLiteral("FontName=TreeFirst"), QStringLiteral("Kategorie 1"), 0, true},
        {"Unterkategorie - ausgewählt",
         QStringLiteral("FontName=Tree;HGColorName=ColorTreeSelected;") + subEntries,
         QStringLiteral("Unterkategorie 1"), 1, false},
        {"Unterkategorie", QStringLiteral("FontName=Tree;") + subEntries, QStringLiteral("Unterkategorie 2"),
         1, false},
        {"Hauptkategorie", QStringLiteral("FontName=TreeFirst"), QStringLiteral("Kategorie 2"), 0, false},
        {"Linkeintrag", QStringLiteral("FontName=TreeLink"), QStringLiteral("Kontakt"), 0, false}};
    int y = 0;
    // Tracks whether an open and a closed folder icon has been drawn yet: the first of each gets
    // behaviour 4, later ones 5.
    bool folderShown[2] = {false, false};
    for (const Row& row : rows) {
        const int x = row.level * indent;
        // Rows are told apart by caption: any caption other than Linkeintrag is a category.
        const bool category = QLatin1String(row.caption) != QLatin1String("Linkeintrag");
        int textX = x;
        const QPixmap& folder = row.folderOpen ? open : closed;
        DesignElementItem* entry = element(
            block,
            QStringLiteral("Section=Tree;Caption=%1;%2").arg(QString::fromUtf8(row.caption), row.descriptor),
            4, QRect(0, y, int(block->size().width()), 10));
        // Only category rows show a folder icon, and only when its picture exists; the text then
        // starts 3 pixels after the icon.
        if (category && !folder.isNull()) {
            const int which = row.folderOpen ? 0 : 1;
            DesignElementItem* icon = element(
                entry,
                QStringLiteral("Section=Tree;Caption=%1;ImageName=%2;AlignName=TreeFolderAlign;AlignTyp=V")
                    .arg(which == 0 ? QStringLiteral("Abbildung - Kategorie offen")
                                    : QStringLiteral("Abbildung - Kategorie geschlossen"),
                         which == 0 ? QStringLiteral("gFolderOpen") : QStringLiteral("gFolder")),
                folderShown[which] ? 5 : 4, QRect(x, 0, folder.width(), folder.height()));
            icon->picture = folder;
            folderShown[which] = true;
            textX = x + folder.width() + 3;
        }
        const QString fontKey = entry->descriptor().value(u"FontName");
        // Hover underline applies when the row's own font key or FontUnderlineOverTree contains
        // underline.
        entry->hoverUnderline =
            values.get(QStringLiteral("FontUnderline") + fontKey).contains(QStringLiteral("underline")) ||
            values.get(QStringLiteral("FontUnderlineOverTree")).contains(QStringLiteral("underline"));
        entry->enableHoverLook();
        // Indentation is done with spaces: textX divided by the width of one space, so 20 pixels
        // at 4 per space gives 5 spaces.
        entry->text =
            QString(textX / std::max(QFontMetrics(entry->font).horizontalAdvance(u' '), 1), u' ') + row.text;
        entry->wrap = false;
        // A row is at least its font height plus 2 and at least as high as the chosen folder
        // picture, link rows included.
        const int height =
            std::max(QFontMetrics(entry->font).height() + 2, folder.isNull() ? 0 : folder.height());
        entry->setSize(QSizeF(block->size().width(), height));
        // Spacing is added only after subcategory rows.
        y += height + (row.level > 0 ? spacing : 0);
    }
    // Six rows 16 high, with spacing 2 after the two subcategory rows, make the block 100 high.
    block->setSize(QSizeF(block->size().width(), y));
    for (int i = 1; i <= 4; ++i)
        pictureSlot(
            tree,
            QStringLiteral("Section=Tree;Caption=Abbildung %1 - Bereich Navigation;ImageName=TreeImage%1;"
                           "PosName=PosTreeImage%1;HyperlinkName=HyperlinkTreeImage%1")
                .arg(i),
            QStringLiteral("TreeImage%1").arg(i), QStringLiteral("PosTreeImage%1").arg(i));
    drawBoxes(tree, QStringLiteral("tree"));
}

void PageDesigner::drawMain()
{
    const DesignValueStore& values = m_session.values();
    DesignElementItem* mainArea =
        area(DesignerSection::Main, m_layout.main,
             QStringLiteral("Section=Main;Caption=Bereich - Aktionen;HGColorName=ColorMain;ImageName=HGMain;"
                            "HGRepeatName=StyleBodyMain;ScrollName=StyleBodyMain"));
    const QPoint margin(DesignNumber(values, QStringLiteral("MarginLeft")),
                        DesignNumber(values, QStringLiteral("MarginTop")));
    // MainTableWidth derives the width from the values and the area's width; below 40 it is raised
    // to 40.
    const int width = std::max(MainTableWidth(values, m_layout.main.width()), 40);
    DesignElementItem* table = element(
        mainArea,
        QStringLiteral("Section=Main;Caption=Bereich - Aktion;PosName=Margin;PosLeftLabelName=Links:;"
                       "PosTopLabelName=Oben:;PosLeftMin=0;PosTopMin=0;WidthName=WidthTableMain;WidthProzent;"
                       "DoResizeMain"),
        1, QRect(margin, QSize(width, 10)));
    int y = 0;
    // Each text advances y by its height plus 4, but a hidden one, an empty text without Details,
    // takes no room.
    const auto text = [&](const QString& descriptor, const QString& value, const QString& font) {
        DesignElementItem* item = textElement(table, descriptor, value, font, QPoint(0, y), width);
        item->setBehaviour(4); // the table moves, not its texts
        if (item->isVisible())
            y += int(item->size().height()) + 4;
        return item;
    };
    // Only the category view starts with heading, subtitle and description samples.
    if (m_view.view == MainView::Category) {
        text(QStringLiteral(
                 "Section=Main;Caption=Kategorie Überschrift;FontName=Kategorie;AlignName=AlignKategorie"),
             QStringLiteral("Kategorie 1"), QString());
        text(QStringLiteral("Section=Main;Caption=Kategorie "
                            "Untertitel;FontName=KatUntertitel;AlignName=AlignKatUntertitel"),
             QStringLiteral("Untertitel der Kategorie"), QString());
        text(QStringLiteral("Section=Main;Caption=Kategorie Beschreibung;FontName=KatBeschreibung;"
                            "AlignName=AlignKatBeschreibung"),
             QStringLiteral("Hier steht die Beschreibung der Kategorie."), QString());
    }
    // drawCart and drawProductList continue from y and leave it below their last item.
    if (m_view.view == MainView::Cart)
        drawCart(table, y);
    else
        drawProductList(table, y);
    // Page links appear only in the category view, showing the stored products-per-page value.
    if (m_view.view == MainView::Category)
        text(
            QStringLiteral("Section=Main;Caption=Seitenlinks - Produkte pro Seite (0 = alle auf einer Seite);"
                           "StringName=ProdukteProSeite"),
            QStringLiteral("Seite 1 2 3 … Weiter (%1 Produkte pro Seite)")
                .arg(values.get(QStringLiteral("ProdukteProSeite"))),
            QString());
    text(
        QStringLiteral(
            "Section=Main;Caption=Hinweis;TextName=SideBottom;FontName=SideBottom;AlignName=AlignSideBottom"),
        values.get(QStringLiteral("SideBottom")), QString());
    text(QStringLiteral("Section=Main;Caption=Copyright;TextName=CopyrightBottom;FontName=Copyright;"
                        "AlignName=AlignCopyright"),
         values.get(QStringLiteral("CopyrightBottom")), QString());
    // The table's height is set last from the total, at least 10.
    table->setSize(QSizeF(width, std::max(y, 10)));
}

// Draws two sample products, each a heading row with the more-info text beside it and a
// description box holding four texts on the left and the price block on the right.
void PageDesigner::drawProductList(DesignElementItem* table, int& y)
{
    const DesignValueStore& values = m_session.values();
    const int width = int(table->size().width());
    // Column widths depend on whether the additional design is shown.
    const ProductListColumns columns = ProductListWidths(width, m_view.additionalDesign);
    const QString free = QStringLiteral(";CanFree");
    for (int product = 1; product <= 2; ++product) {
        const QFont headingFont = DesignFont(
            values,
            PageKey(ElementDescriptor::FromText(QStringLiteral("FontName=Bezeichnung;CanFree;CanSide")),
                    u"FontName", m_view));
        const int rowHeight = QFontMetrics(headingFont).height() + 6;
        DesignElementItem* heading =
            element(table,
                    QStringLiteral(
                        "Section=Main;Caption=Überschrift;FontName=Bezeichnung;HGColorName=ColorBezeichnung;"
                        "ImageName=HGBezeichnung;HGRepeatName=StyleHGBezeichnung;CanFree;CanSide"),
                    4, QRect(0, y, columns.heading, rowHeight));
        heading->text = QStringLiteral("Produkt %1").arg(product);
        heading->alignment = Qt::AlignLeft | Qt::AlignVCenter;
        DesignElementItem* more = element(
            table,
            QStringLiteral("Section=Main;Caption=Mehr Info / Zurück;FontName=More;HGColorName=ColorMore;"
                           "ImageName=HGMore;HGRepeatName=StyleHGMore;StringName=MoreInfo;CanFree;CanSide"),
            4, QRect(columns.heading, y, columns.more, rowHeight));
        more->text = DesignerDisplayText(values.get(QStringLiteral("MoreInfo")));
        more->alignment = Qt::AlignRight | Qt::AlignVCenter;
        y += rowHeight;
        const int boxWidth = columns.heading + columns.more;
        // The price block is a third of the box, at most 200: a 480 wide box gives 160.
        const int priceWidth = std::min(200, boxWidth / 3);
        DesignElementItem* description = element(
            table,
            QStringLiteral("Section=Main;Caption=Bereich - Produktbeschreibung;HGColorName=ColorProdukt;"
                           "BorderName=BorderProdukt;ImageName=HGProdukt;HGRepeatName=StyleHGProdukt") +
                free,
            4, QRect(0, y, boxWidth, 10));
        // inner stacks the four texts downward from 4 inside the description box, each advancing
        // by its height plus 2.
        int inner = 4;
        const std::pair<const char*, const char*> texts[] = {
            {"Untertitel", "Untertitel des Produkts"},
            {"Kurzbeschreibung", "Kurze Beschreibung mit den wichtigsten Eigenschaften."},
            {"Besonderheiten", "Besonderheiten"},
            {"Hersteller", "Hersteller: Muster GmbH"}};
        for (const auto& [font, sample] : texts) {
            // Description texts wrap in the width left of the price block, less 16.
            DesignElementItem* item = textElement(
                description,
                QStringLiteral("Section=Main;Caption=%1;FontName=%1").arg(QLatin1String(font)) + free,
                QString::fromUtf8(sample), QString(), QPoint(6, inner), boxWidth - priceWidth - 16);
            item->setBehaviour(4);
            inner += int(item->size().height()) + 2;
        }
        // The box grows with its texts but is at least 96 high; the price block inside is 8 less.
        const int boxHeight = std::max(inner + 4, 96);
        description->setSize(QSizeF(boxWidth, boxHeight));
        DesignElementItem* price = element(
            description,
            QStringLiteral("Section=Main;Caption=Bereich - Eigenschaft/Menge/Preis;HGColorName=ColorPreis;"
                           "BorderName=BorderPreis;ImageName=HGPreis;HGRepeatName=StyleHGPreis") +
                free,
            4, QRect(boxWidth - priceWidth - 4, 4, priceWidth, boxHeight - 8));
        // The price block's contents sit at fixed offsets: price at 4, options text at 24,
        // quantity, input and basket button from 42 to 64.
        DesignElementItem* amount =
            element(price, QStringLiteral("Section=Main;Caption=Preis;FontName=Waehrung") + free, 4,
                    QRect(4, 4, priceWidth - 8, 20));
        amount->text = QStringLiteral("12,95 EUR");
        amount->alignment = Qt::AlignRight | Qt::AlignVCenter;
        DesignElementItem* vat = element(
            price,
            QStringLiteral("Section=Main;Caption=Optionen;FontName=Options;StringName=TextOhneMWSt") + free,
            4, QRect(4, 24, priceWidth - 8, 16));
        vat->text = DesignerDisplayText(values.get(QStringLiteral("TextOhneMWSt")));
        vat->alignment = Qt::AlignRight | Qt::AlignVCenter;
        DesignElementItem* quantity = element(
            price, QStringLiteral("Section=Main;Caption=Menge;FontName=Options;StringName=TextMenge") + free,
            4, QRect(4, 44, 60, 18));
        quantity->text = DesignerDisplayText(values.get(QStringLiteral("TextMenge")));
        element(
            price,
            QStringLiteral(
                "Section=Main;Caption=Eingabe;FontName=Input;HGColorName=ColorInput;BorderName=BorderInput") +
                free,
            4, QRect(66, 44, 30, 18))
            ->text = QStringLiteral("1");
        DesignElementItem* basket =
            element(price,
                    QStringLiteral("Section=Main;Caption=Abbildung - in den Warenkorb;ImageName=gBasketTo;"
                                   "StringName=ToWarenkorb;BreakName=BreakBasketTo") +
                        free,
                    4, QRect(100, 42, priceWidth - 104, 22));
        // A stored basket picture replaces the text and sets the size; without one the text uses
        // the Options font and wraps only when BreakSwitchOn reports BreakBasketTo on.
        const QPixmap picture = DesignPicture(m_session, values.get(QStringLiteral("gBasketTo")));
        if (!picture.isNull()) {
            basket->picture = picture;
            basket->setSize(picture.size());
        } else {
            basket->text = DesignerDisplayText(values.get(QStringLiteral("ToWarenkorb")));
            basket->font = DesignFont(values, QStringLiteral("Options"), &basket->textColor);
            basket->wrap = BreakSwitchOn(values, QStringLiteral("BreakBasketTo"));
        }
        y += boxHeight + 10;
    }
}

// Draws a sample cart: a heading row with Zurück, a basket box of fixed sample lines with delete
// buttons, the shipping texts with a voucher input, an info box and the checkout button.
void PageDesigner::drawCart(DesignElementItem* table, int& y)
{
    const DesignValueStore& values = m_session.values();
    const int width = int(table->size().width());
    // The cart always uses the column widths without the additional design.
    const ProductListColumns columns = ProductListWidths(width, false);
    const QFont headingFont = DesignFont(values, QStringLiteral("BezeichnungBasket"));
    const int rowHeight = QFontMetrics(headingFont).height() + 6;
    DesignElementItem* heading = element(
        table,
        QStringLiteral("Section=Main;Caption=Überschrift;FontName=Bezeichnung;HGColorName=ColorBezeichnung;"
                       "ImageName=HGBezeichnung;HGRepeatName=StyleHGBezeichnung;CanFree;CanSide"),
        4, QRect(0, y, columns.heading, rowHeight));
    heading->text = QStringLiteral("Warenkorb");
    heading->alignment = Qt::AlignLeft | Qt::AlignVCenter;
    DesignElementItem* back = element(
        table,
        QStringLiteral(
            "Section=Main;Caption=Mehr Info / Zurück;FontName=More;HGColorName=ColorMore;ImageName=HGMore;"
            "HGRepeatName=StyleHGMore;CanFree;CanSide"),
        4, QRect(columns.heading, y, columns.more, rowHeight));
    back->text = QStringLiteral("Zurück");
    back->alignment = Qt::AlignRight | Qt::AlignVCenter;
    y += rowHeight + 6;
    const int boxWidth = columns.heading + columns.more;
    DesignElementItem* basket = element(
        table,
        QStringLiteral(
            "Section=Main;Caption=Bereich - Warenkorb;HGColorName=ColorBasket;BorderName=BorderBasket"),
        4, QRect(0, y, boxWidth, 10));
    int inner = 4;
    // Each line spans the basket's width less 8 and advances inner by its height plus 2.
    const auto line = [&](const QString& descriptor, const QString& sample, int height, Qt::Alignment align) {
        DesignElementItem* item = element(basket, descriptor, 4, QRect(4, inner, boxWidth - 8, height));
        item->text = sample;
        item->alignment = align | Qt::AlignVCenter;
        inner += height + 2;
        return item;
    };
    line(QStringLiteral("Section=Main;Caption=Warenkorb Untertitel;FontName=BasketUntertitel"),
         QStringLiteral("Ihre ausgewählten Produkte"), 20, Qt::AlignLeft);
    line(QStringLiteral("Section=Main;Caption=Kopfzeile;FontName=BasketHead;HGColorName=ColorBasketHead"),
         QStringLiteral("Menge    Artikel                                  Einzelpreis    Gesamt"), 20,
         Qt::AlignLeft);
    for (int i = 1; i <= 2; ++i) {
        DesignElementItem* row = line(
            QStringLiteral(
                "Section=Main;Caption=Artikelzeile;FontName=BasketArtikel;HGColorName=ColorBasketArtikel"),
            QStringLiteral("1        Produkt %1                                12,95 EUR     12,95 EUR")
                .arg(i),
            20, Qt::AlignLeft);
        DesignElementItem* kill =
            element(row,
                    QStringLiteral("Section=Main;Caption=Abbildung - Artikel "
                                   "löschen;ImageName=gPaperbasket;StringName=TextButtonKill"),
                    4, QRect(boxWidth - 80, 1, 70, 18));
        const QPixmap picture = DesignPicture(m_session, values.get(QStringLiteral("gPaperbasket")));
        if (!picture.isNull()) {
            kill->picture = picture;
            kill->setSize(picture.size());
        } else {
            kill->text = DesignerDisplayText(values.get(QStringLiteral("TextButtonKill")));
            kill->font = DesignFont(values, QStringLiteral("ButtonBasket"), &kill->textColor);
            kill->fill = DesignColor(values, QStringLiteral("ColorButtonBasket"));
            kill->alignment = Qt::AlignCenter;
        }
    }
    line(QStringLiteral("Section=Main;Caption=Zwischensumme;FontName=BasketZSumme"),
         QStringLiteral("Zwischensumme: 25,90 EUR"), 18, Qt::AlignRight);
    line(QStringLiteral("Section=Main;Caption=Summe;FontName=BasketSumme"),
         QStringLiteral("Summe: 30,80 EUR"), 20, Qt::AlignRight);
    line(QStringLiteral("Section=Main;Caption=Warenkorb Hinweis;FontName=BasketHinweis"),
         QStringLiteral("Alle Preise inkl. MwSt., zzgl. Versand"), 18, Qt::AlignLeft);
    basket->setSize(QSizeF(boxWidth, inner + 4));
    y += inner + 12;

    // The shipping box is a fixed 70 high, and y moves 80 past its top.
    DesignElementItem* texts = element(
        table, QStringLiteral("Section=Main;Caption=Bereich - Warenkorb Texte;HGColorName=ColorBasketText"),
        4, QRect(0, y, boxWidth, 70));
    const std::pair<const char*, const char*> labels[] = {{"BasketBez", "Versandart"},
                                                          {"BasketText", "Standardversand"},
                                                          {"BasketZusatztext", "Lieferzeit 2-3 Tage"}};
    // The three shipping texts stand side by side, 160 pixels apart.
    int x = 6;
    for (const auto& [font, sample] : labels) {
        DesignElementItem* item =
            element(texts, QStringLiteral("Section=Main;Caption=%1;FontName=%1").arg(QLatin1String(font)), 4,
                    QRect(x, 6, 150, 20));
        item->text = QString::fromUtf8(sample);
        x += 160;
    }
    element(texts,
            QStringLiteral("Section=Main;Caption=Eingabe;FontName=InputBasket;HGColorName=ColorInputBasket;"
                           "BorderName=BorderInputBasket"),
            4, QRect(6, 36, 180, 20))
        ->text = QStringLiteral("Gutscheincode");
    y += 80;
    DesignElementItem* info = element(
        table,
        QStringLiteral("Section=Main;Caption=Warenkorb Info;FontName=BasketInfo;HGColorName=ColorBasketInfo;"
                       "BorderName=BorderBasketInfo"),
        4, QRect(0, y, boxWidth, 40));
    info->text = QStringLiteral("Bitte prüfen Sie Ihre Bestellung.");
    info->alignment = Qt::AlignLeft | Qt::AlignVCenter;
    y += 46;
    DesignElementItem* button = element(
        table,
        QStringLiteral("Section=Main;Caption=Schalter;FontName=ButtonBasket;HGColorName=ColorButtonBasket;"
                       "BorderName=BorderButtonBasket"),
        4, QRect(0, y, 140, 24));
    button->text = QStringLiteral("Zur Kasse");
    button->alignment = Qt::AlignCenter;
    y += 30;
}

// Draws the footer area with two wrapping texts, twelve picture slots, the generator notice and
// any boxes placed in the footer.
void PageDesigner::drawFooter()
{
    const DesignValueStore& values = m_session.values();
    DesignElementItem* footer =
        area(DesignerSection::Footer, m_layout.footer,
             QStringLiteral("Section=Footer;Caption=Bereich - Fuß;HGColorName=ColorFooter;ImageName=HGFooter;"
                            "HGRepeatName=StyleBodyFooter;HeightName=HeightFrameFooter;MinHeight=10"));
    // Each footer text may wrap up to the footer's right edge.
    for (int i = 1; i <= 2; ++i) {
        const QString stem = QStringLiteral("PosFooterText%1").arg(i);
        const QPoint at(DesignNumber(values, stem + QStringLiteral("Left")),
                        DesignNumber(values, stem + QStringLiteral("Top")));
        textElement(
            footer,
            QStringLiteral("Section=Footer;Caption=Fusstext %1;TextName=FooterText%1;FontName=FooterText%1;"
                           "PosName=PosFooterText%1;DoResizeFooterLabels")
                .arg(i),
            values.get(QStringLiteral("FooterText%1").arg(i)), QString(), at,
            m_layout.footer.width() - at.x());
    }
    for (int i = 1; i <= 12; ++i)
        pictureSlot(
            footer,
            QStringLiteral("Section=Footer;Caption=Abbildung %1 - Bereich Fuß;ImageName=FooterImage%1;"
                           "PosName=PosFooterImage%1;HyperlinkName=HyperlinkFooterImage%1")
                .arg(i),
            QStringLiteral("FooterImage%1").arg(i), QStringLiteral("PosFooterImage%1").arg(i));
    DesignElementItem* advert = element(
        footer, QStringLiteral("Section=Footer;Caption=Generator-Info;FontName=Werbung;PosName=PosWerbung"),
        4, QRect(0, 0, 10, 10));
    advert->text = QStringLiteral("Shop erstellt mit Velmora");
    advert->wrap = false;
    // The notice is sized to its text plus 6 by 2, then placed from the footer's bottom-right
    // corner by PosWerbungRight and PosWerbungBottom: a 600 by 80 footer, a notice needing 150 by
    // 16 and offsets 10 and 5 put it at 440, 59.
    const QSize needed = QFontMetrics(advert->font).size(0, advert->text) + QSize(6, 2);
    advert->setSize(needed);
    advert->setPos(m_layout.footer.width() - DesignNumber(values, QStringLiteral("PosWerbungRight")) -
                       needed.width(),
                   m_layout.footer.height() - DesignNumber(values, QStringLiteral("PosWerbungBottom")) -
                       needed.height());
    drawBoxes(footer, QStringLiteral("footer"));
}

// ---- taking over and reverting ----

bool PageDesigner::takeOver(bool closing)
{
    // Asks whether to keep the changes; with nothing modified it returns true at once. Only when
    // closing can the user cancel, which returns false. No while closing reverts the files, clears
    // the flag and marks the run as discarded, so the dialog ends rejected; No from the toolbar
    // leaves the changes pending and returns false. Yes keeps the files through the guard and
    // saves the records; either failing returns false and leaves the form modified.
    if (!isModified())
        return true;
    Answer answer = Answer::Cancel;
    if (closing)
        answer = ConfirmYesNoCancel(QStringLiteral("Aktuelle Änderungen übernehmen?"));
    else
        answer = ConfirmYesNo(QStringLiteral("Aktuelle Änderungen übernehmen?")) ? Answer::Yes : Answer::No;
    if (answer == Answer::Cancel)
        return false;
    if (answer == Answer::No) {
        if (closing) {
            m_guard->revert(m_session, true);
            setModified(false);
            m_discarded = true;
        }
        return closing;
    }
    if (!m_guard->takeOver(m_session))
        return false;
    try {
        m_records.save(m_session);
    } catch (const VelmoraError& error) {
        ShowError(error);
        return false;
    }
    setModified(false);
    // Keeping may have given the shop its own design, so the Standard button is updated.
    ui->StandardBtn->setEnabled(m_guard->shopHasOwnDesign());
    return true;
}

void PageDesigner::discardChanges()
{
    // Brings the files back, reloads the records and redraws; a load failure is shown, but the
    // form is still marked unchanged.
    m_guard->revert(m_session, true);
    try {
        m_records.load(m_session);
    } catch (const VelmoraError& error) {
        ShowError(error);
    }
    setModified(false);
    drawAll();
    ui->StandardBtn->setEnabled(m_guard->shopHasOwnDesign());
}

void PageDesigner::OkBtnClick()
{
    // m_closing tells closeEvent that the question was already answered.
    if (takeOver(true)) {
        m_closing = true;
        QDialog::done(m_discarded ? Rejected : Accepted);
    }
}

void PageDesigner::CancelBtnClick()
{
    // The values go back to the files too: whatever saves design values later must not write what was
    // cancelled here.
    m_guard->revert(m_session, true);
    setModified(false);
    m_closing = true;
    QDialog::reject();
}

void PageDesigner::reject()
{
    // Escape and every other reject take the same path as Abbruch, reverting the files.
    CancelBtnClick();
}

void PageDesigner::closeEvent(QCloseEvent* event)
{
    // Once a button has closed the form the event passes; otherwise closing the window asks as OK
    // does, and a cancelled question keeps the window open.
    if (m_closing) {
        event->accept();
        return;
    }
    if (!takeOver(true)) {
        event->ignore();
        return;
    }
    event->accept();
    m_closing = true;
    QDialog::done(m_discarded ? Rejected : Accepted);
}

void PageDesigner::StandardBtnClick()
{
    // The button stays disabled after use; the page is redrawn and marked modified after the
    // attempt, whether or not it threw.
    ui->StandardBtn->setEnabled(false);
    m_canvas->dropSelection();
    try {
        m_guard->useDesignDefaults(m_session);
    } catch (const VelmoraError& error) {
        ShowError(error);
    }
    drawAll();
    setModified(true);
}

void PageDesigner::SaveAsBtnClick()
{
    // The callback writes the page preview as preview.jpg at JPEG quality 80 into the folder it is
    // given, removing any old file first; it is the file the design selector shows.
    SaveDesignAs(m_session, [this](const QString& folder) {
        const QString file = QDir(folder).filePath(QStringLiteral("preview.jpg"));
        QFile::remove(file);
        previewPicture().save(file, "JPEG", 80);
    });
}

QImage PageDesigner::previewPicture()
{
    // Details and the side panel are turned off for the capture and restored afterwards.
    const bool details = detailsShown();
    const bool panel = ui->sidePanel->isVisible();
    ui->sidePanel->setVisible(false);
    if (details)
        setDetails(false);
    // A wide left or a high top frame is cut to 40 pixels: the page matters, not the margin.
    QRect capture = m_layout.page;
    if (m_layout.left.width() > 40)
        capture.setLeft(m_layout.inner.left() - 40);
    // A 100 wide left frame beside an inner part starting at 100 and 800 wide gives a capture from
    // 60 that is 880 wide.
    if (m_layout.left.width() > 40 || m_layout.right.width() > 40)
        capture.setWidth(m_layout.inner.width() + 80);
    if (m_layout.top.height() > 40)
        capture.setTop(m_layout.inner.top() - 40);
    if (m_layout.top.height() > 40 || m_layout.bottom.height() > 40)
        capture.setHeight(m_layout.inner.height() + 80);
    // Parts the scene leaves uncovered stay white.
    QImage image(capture.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The captured part of the scene is drawn at its own size, then the whole image is
        // stretched to 600 by 400 without keeping the aspect ratio.
        m_canvas->designScene()->render(&painter, QRectF(QPointF(0, 0), capture.size()), capture);
    }
    if (details)
        setDetails(true);
    ui->sidePanel->setVisible(panel);
    return image.scaled(600, 400, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void PageDesigner::OpenWindow(const QString& kind, int number)
{
    // A confirmed window designer marks the page modified, which enables OK.
    if (OpenWindowDesigner(this, m_session, m_records, kind, number))
        setModified(true);
}

bool OpenPageDesigner(ShopSession& session, const QString& caption, QWidget* parent)
{
    // The wait cursor covers construction, which reads the database and draws the whole page, and
    // is restored before the modal run.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PageDesigner form(session, caption, parent);
    QApplication::restoreOverrideCursor();
    return form.exec() == QDialog::Accepted;
}

} // namespace velmora
