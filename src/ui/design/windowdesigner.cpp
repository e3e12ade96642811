/*
 * Implements the designer for one pop-up window kind of the shop. drawAll rebuilds the whole
 * canvas scene from the design values, which it reads under keys composed from the window kind and
 * the current additional design. For all kinds except the cart confirmation, the record fields
 * come from WindowLinkRecords instead. The constructor writes a snapshot of every design value to
 * vars.dat in the shop folder, and the records are copied at construction. done puts both back on
 * any result other than Accepted. Moving or resizing an element on the canvas goes through
 * GeometryChanged, which writes the new position and size as values and redraws everything.
 */
#include "ui/design/windowdesigner.h"

#include "ui_windowdesigner.h"

#include "core/error.h"
#include "core/messages.h"
#include "design/designdialogvalues.h"
#include "design/designeredits.h"
#include "design/designerlayout.h"
#include "design/designvaluestore.h"
#include "design/shopsession.h"
#include "ui/design/designcanvas.h"
#include "ui/design/designcolors.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QToolBar>

namespace velmora {

namespace {

// Lower-case names of the text fields that live in the window records rather than in the design
// values.
const QStringList& RecordFields()
{
    // Built once, on the first call, and shared by every designer afterwards.
    static const QStringList fields = {
        QStringLiteral("bezeichnung"), QStringLiteral("untertitel"),  QStringLiteral("beschreibung"),
        QStringLiteral("abbildung"),   QStringLiteral("ausrichtung"), QStringLiteral("firmenname"),
        QStringLiteral("name"),        QStringLiteral("strasse"),     QStringLiteral("plz"),
        QStringLiteral("ort"),         QStringLiteral("telefon"),     QStringLiteral("fax"),
        QStringLiteral("email")};
    return fields;
}

} // namespace

WindowDesigner::WindowDesigner(ShopSession& session, WindowLinkRecords& records, WindowKind kind,
                               QWidget* parent)
    : DesignerFormBase(session, parent), ui(std::make_unique<Ui::WindowDesigner>()), m_shop(session),
      m_records(records), m_recordsBefore(records), m_kind(kind)
{
    ui->setupUi(this);
    // The canvas comes from the base class and is placed into the layout that setupUi made.
    ui->canvasLayout->addWidget(m_canvas);
    ui->toolBarLayout->addWidget(createToolBar());
    // Every value as it is now: "Abbruch" puts them all back, line breaks included.
    m_snapshot = QDir(session.shop().folder).filePath(QStringLiteral("vars.dat"));
    // The snapshot is taken before any edit, so done can restore exactly the values present on
    // opening.
    WriteValueSnapshot(session.values(), m_snapshot);
    command(QStringLiteral("Details"))->setEnabled(kind != WindowKind::Eigene);
    command(QStringLiteral("Zusatzdesign"))->setEnabled(kind != WindowKind::Produkteintrag);
    connect(ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_canvas, &DesignCanvas::geometryChanged, this, &WindowDesigner::GeometryChanged);
    connect(m_canvas, &DesignCanvas::selectionChanged, this, [this] {
        ui->statusLabel->setText(m_canvas->selected() ? m_canvas->selected()->caption() : QString());
    });
    // The window area may always be resized, whatever its behaviour rule says. It is recognised by
    // the caption that drawAll gives the top-level item.
    m_canvas->mouseRule = [](const DesignElementItem* item) {
        SelectionRule rule = SelectionRuleOf(item->behaviour());
        if (item->caption() == QLatin1String("Bereich - Fenster"))
            rule.sizable = true;
        return rule;
    };
    // The scene is drawn before the title is built; the title reads the same width and height
    // keys.
    drawAll();
    const WindowKindInfo& info = WindowKindInfoOf(kind);
    m_caption = info.caption;
    // These keys are composed the same way drawAll composes them, so the title shows the size of
    // the drawn window. X and Y are always shown as 0.
    const QString width = composedKey(
        ElementDescriptor::FromText(QStringLiteral("WidthName=WidthWindow;AddKennung")), u"WidthName");
    const QString height = composedKey(
        ElementDescriptor::FromText(QStringLiteral("HeightName=HeightWindow;AddKennung")), u"HeightName");
    setWindowTitle(QStringLiteral("%1 [X:%2 Y:%3 H:%4 W:%5]")
                       .arg(info.caption)
                       .arg(0)
                       .arg(0)
                       .arg(DesignNumber(session.values(), height))
                       .arg(DesignNumber(session.values(), width)));
    updateCommands();
}

WindowDesigner::~WindowDesigner()
{
    m_canvas->dropSelection();
    // The file may already be gone after done; removing a missing file just fails quietly.
    QFile::remove(m_snapshot);
}

void WindowDesigner::done(int result)
{
    // Cancel, Escape and closing the window all arrive here with a result other than Accepted.
    if (result != Accepted) {
        RestoreValueSnapshot(m_shop.values(), m_snapshot);
        // The records are reverted by assigning the copy taken in the constructor.
        m_records = m_recordsBefore;
    }
    QFile::remove(m_snapshot);
    DesignerFormBase::done(result);
}

QString WindowDesigner::composedKey(const ElementDescriptor& element, QStringView entry) const
{
    // The same descriptor entry maps to a different value key for each window kind and additional
    // design.
    return WindowKey(element, entry, m_kind, additionalDesign());
}

bool WindowDesigner::isRecordField(const QString& name) const
{
    // The cart confirmation has no record fields, so every name there goes to the design values.
    // The match ignores case: "Bezeichnung" becomes "bezeichnung" and is found.
    return m_kind != WindowKind::Produkteintrag && RecordFields().contains(name.toLower());
}

QString WindowDesigner::textValue(const QString& name) const
{
    // Records are addressed by the number of the window kind.
    if (isRecordField(name))
        return m_records.field(WindowKindInfoOf(m_kind).kennung, name);
    return DesignerFormBase::textValue(name);
}

void WindowDesigner::setTextValue(const QString& name, const QString& value)
{
    if (isRecordField(name))
        m_records.setField(WindowKindInfoOf(m_kind).kennung, name, value);
    else
        DesignerFormBase::setTextValue(name, value);
}

void WindowDesigner::GeometryChanged(DesignElementItem* item, QRect geometry)
{
    // The descriptor is copied because drawAll below clears the scene, which deletes the item.
    const ElementDescriptor element = item->descriptor();
    DesignValueStore& values = m_shop.values();
    bool changed = false;
    const QString stem = element.value(u"PosName");
    // The position is written only for movable elements that name a PosName stem. Negative
    // coordinates are stored as 0: a drag to left −7 stores "0" under the stem plus "Left", for
    // example MarginWindowLeft.
    if (!stem.isEmpty() && SelectionRuleOf(item->behaviour()).movable) {
        values.set(stem + QStringLiteral("Left"), QString::number(std::max(geometry.left(), 0)));
        values.set(stem + QStringLiteral("Top"), QString::number(std::max(geometry.top(), 0)));
        changed = true;
    }
    // Width and height go through the same check, each under the key that its descriptor entry
    // composes to.
    for (const auto& [entry, size] : {std::pair<QStringView, int>{u"WidthName", geometry.width()},
                                      std::pair<QStringView, int>{u"HeightName", geometry.height()}}) {
        const QString key = composedKey(element, entry);
        // The WidthProzent flag blocks both sizes. The action table therefore never has its
        // percentage width overwritten by a drag, and every written size is at least
        // MinimumElementSize.
        if (!key.isEmpty() && !element.flag(u"WidthProzent")) {
            values.set(key, QString::number(std::max(size, MinimumElementSize)));
            changed = true;
        }
    }
    // The selection is dropped before the old items are destroyed by the redraw.
    m_canvas->dropSelection();
    drawAll();
    if (changed)
        setModified(true);
    // The old item no longer exists, so the redrawn element is looked up again by its caption and
    // selected.
    m_canvas->select(m_canvas->findElement(element.caption()));
}

void WindowDesigner::drawSection(DesignerSection)
{
    drawAll();
}

DesignElementItem* WindowDesigner::element(QGraphicsItem* parent, const QString& descriptor, int behaviour,
                                           QRect rect)
{
    auto* item = new DesignElementItem(
        ElementDescriptor::FromText(QStringLiteral("Section=Window;") + descriptor), behaviour, parent);
    // Child items belong to their parent's scene, so only a top-level item is added to the scene
    // directly.
    if (!parent)
        m_canvas->designScene()->addItem(item);
    item->setPos(rect.topLeft());
    item->setSize(rect.size());
    const ElementDescriptor& d = item->descriptor();
    const DesignValueStore& values = m_shop.values();
    // Each look is applied only when the descriptor names its key, and that key is composed for
    // the current kind.
    if (d.has(u"HGColorName"))
        item->fill = DesignColor(values, composedKey(d, u"HGColorName"));
    // Picture and tiling need both an image key and a repeat key.
    if (d.has(u"ImageName") && d.has(u"HGRepeatName")) {
        item->picture = DesignPicture(m_shop, values.get(composedKey(d, u"ImageName")));
        const RepeatChoice repeat = ReadRepeat(values.get(composedKey(d, u"HGRepeatName")));
        item->tileX = repeat.x;
        item->tileY = repeat.y;
    }
    if (d.has(u"BorderName")) {
        const BorderValue border = ParseBorder(values.get(composedKey(d, u"BorderName")));
        // A border with width 0 or less draws nothing.
        if (border.width > 0)
            item->border = QPen(ToQColor(border.color), border.width);
    }
    if (d.has(u"FontName"))
        item->font = DesignFont(values, composedKey(d, u"FontName"), &item->textColor);
    // The item is still created and returned, only hidden, so callers can set text on it.
    if (!ShownForWindowKind(d.value(u"Name"), m_kind))
        item->setVisible(false);
    return item;
}

DesignElementItem* WindowDesigner::text(QGraphicsItem* parent, const QString& descriptor,
                                        const QString& content, int x, int& y, int width)
{
    // Behaviour 4 and height 10 are starting values; the height is measured again below.
    DesignElementItem* item = element(parent, descriptor, 4, QRect(x, y, width, 10));
    const QString before = item->descriptor().value(u"TextBefore");
    const QString shown = DesignerDisplayText(content);
    // Blank content leaves a placeholder. With details shown it reads as "[caption]"; otherwise it
    // is hidden and empty.
    if (shown.trimmed().isEmpty()) {
        item->placeholder = true;
        if (!detailsShown())
            item->setVisible(false);
        item->text = detailsShown() ? QStringLiteral("[%1]").arg(item->caption()) : QString();
    } else {
        item->text = before + shown;
    }
    const QFontMetrics metrics(item->font);
    // The height is the word-wrapped text height in the width minus 4, plus 4, and at least 12.
    // Text of two 15-pixel lines gives 30 + 4 = 34.
    const int height =
        metrics.boundingRect(QRect(0, 0, width - 4, 10000), Qt::TextWordWrap, item->text).height() + 4;
    item->setSize(QSizeF(width, std::max(height, 12)));
    // y is the caller's running position: only visible items move it, by their height plus a
    // 4-pixel gap.
    if (item->isVisible())
        y += int(item->size().height()) + 4;
    return item;
}

void WindowDesigner::drawAll()
{
    m_canvas->dropSelection();
    // Clearing deletes every item, so the selection is dropped first.
    m_canvas->designScene()->clear();
    const DesignValueStore& values = m_shop.values();
    const WindowKindInfo& info = WindowKindInfoOf(m_kind);
    // Reads a number under the key that the descriptor entry composes to, and uses the fallback
    // where the value gives none.
    const auto number = [&](const QString& descriptor, QStringView entry, int fallback) {
        return DesignNumberOr(values.get(composedKey(ElementDescriptor::FromText(descriptor), entry)),
                              fallback);
    };
    // The window defaults to 630 × 510 and is never drawn smaller than 50 on either side.
    const int windowWidth =
        std::max(number(QStringLiteral("WidthName=WidthWindow;AddKennung"), u"WidthName", 630), 50);
    const int windowHeight =
        std::max(number(QStringLiteral("HeightName=HeightWindow;AddKennung"), u"HeightName", 510), 50);
    DesignElementItem* window = element(
        nullptr,
        QStringLiteral("Caption=Bereich - "
                       "Fenster;HGColorName=ColorWindow;ImageName=HGWindow;HGRepeatName=StyleBodyWindow;"
                       "ScrollName=StyleBodyWindow;WidthName=WidthWindow;HeightName=HeightWindow;MinWidth=50;"
                       "MinHeight=50;AddKennung"),
        0, QRect(0, 0, windowWidth, windowHeight));
    // The margins use fixed keys, not composed ones, and default to 10.
    const int marginLeft = DesignNumberOr(values.get(QStringLiteral("MarginWindowLeft")), 10);
    const int marginTop = DesignNumberOr(values.get(QStringLiteral("MarginWindowTop")), 10);
    const SizeValue tableSize = ReadSizeValue(values.get(composedKey(
        ElementDescriptor::FromText(QStringLiteral("WidthName=WidthTableWindow;AddKennung")), u"WidthName")));
    // A percentage applies to the window width less the left margin: 50 % of a 630-wide window
    // with margin 10 gives 620 × 50 / 100 = 310. A result of 0 or less falls back to the window
    // width minus both margins, 610.
    int tableWidth =
        tableSize.percent ? (windowWidth - marginLeft) * tableSize.number / 100 : tableSize.number;
    if (tableWidth <= 0)
        tableWidth = windowWidth - 2 * marginLeft;
    DesignElementItem* table = element(
        window,
        QStringLiteral(
            "Caption=Bereich - Aktion;PosName=MarginWindow;PosLeftLabelName=Links:;PosTopLabelName=Oben:;"
            "PosLeftMin=0;PosTopMin=0;WidthName=WidthTableWindow;WidthProzent;AddKennung"),
        1, QRect(marginLeft, marginTop, tableWidth, 10));
    // Running height inside the action table.
    int y = 0;
    const bool own = m_kind == WindowKind::Eigene;
    const bool cartOk = m_kind == WindowKind::Produkteintrag;
    const int kennung = info.kennung;
    // Own pages show fixed sample texts; other kinds show the record field through textValue.
    const auto content = [&](const QString& field, const QString& sample) {
        if (own)
            return sample;
        return textValue(field);
    };
    // the heading row: heading and, but for the cart confirmation, the close link
    const int moreWidth = cartOk ? 0 : tableWidth / 5;
    // The text key differs by kind: none for own pages, a design value for the cart confirmation
    // and the record field otherwise.
    DesignElementItem* heading = element(
        table,
        QStringLiteral(
            "Caption=Überschrift;FontName=Bezeichnung;HGColorName=ColorBezeichnung;ImageName=HGBezeichnung;"
            "HGRepeatName=StyleHGBezeichnung;AddKennung;CanFree") +
            (own      ? QString()
             : cartOk ? QStringLiteral(";TextName=TextProdukteintrag")
                      : QStringLiteral(";TextName=bezeichnung")),
        4,
        QRect(0, 0, tableWidth - moreWidth,
              QFontMetrics(DesignFont(values, composedKey(ElementDescriptor::FromText(QStringLiteral(
                                                              "FontName=Bezeichnung;AddKennung;CanFree")),
                                                          u"FontName")))
                      .height() +
                  6));
    heading->text =
        DesignerDisplayText(cartOk ? values.get(QStringLiteral("TextProdukteintrag"))
                                   : content(QStringLiteral("bezeichnung"), QStringLiteral("Eigene Seite")));
    heading->alignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (!cartOk) {
        DesignElementItem* close =
            element(table,
                    QStringLiteral("Caption=Schließen;FontName=More;HGColorName=ColorMore;ImageName=HGMore;"
                                   "HGRepeatName=StyleHGMore;"
                                   "StringName=Schliessen;AddKennung;CanFree"),
                    4, QRect(tableWidth - moreWidth, 0, moreWidth, int(heading->size().height())));
        close->text = DesignerDisplayText(values.get(QStringLiteral("Schliessen")));
        close->alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    // Leaves a 6-pixel gap between the heading row and the inner area.
    y += int(heading->size().height()) + 6;
    DesignElementItem* inner = element(
        table,
        QStringLiteral("Caption=Bereich - Beschreibung;HGColorName=ColorWindowInner;BorderName=BorderWindow;"
                       "ImageName=HGWindowInner;HGRepeatName=StyleHGWindowInner;AddKennung;CanFree"),
        4, QRect(0, y, tableWidth, 10));
    // Running height inside the inner area, starting below a 6-pixel margin; the width leaves 6
    // pixels on each side.
    int innerY = 6;
    const int innerWidth = tableWidth - 12;
    // Empty for own pages, so their texts name no editable field; otherwise %1 becomes the record
    // field name.
    const QString editable = own ? QString() : QStringLiteral(";TextName=%1");
    if (cartOk) {
        text(inner,
             QStringLiteral("Caption=Untertitel;FontName=UntertitelWindow;AddKennung;TextName=TextHeadWkOk"),
             values.get(QStringLiteral("TextHeadWkOk")), 6, innerY, innerWidth);
        const QPixmap picture = DesignPicture(m_shop, values.get(QStringLiteral("gBasketOk")));
        DesignElementItem* slot = element(
            inner, QStringLiteral("Caption=Abbildung;ImageName=gBasketOk;AlignName=AlignAbbildungBasketOk"),
            4, QRect(6, innerY, 40, 40));
        // A found picture sets the slot's size and moves the following text down. Without one, a
        // 40 × 40 placeholder takes space only when details are shown.
        if (!picture.isNull()) {
            slot->picture = picture;
            slot->setSize(picture.size());
            innerY += picture.height() + 4;
        } else {
            slot->placeholder = true;
            slot->setVisible(detailsShown());
            if (detailsShown())
                innerY += 44;
        }
        text(inner,
             QStringLiteral("Caption=Beschreibung;FontName=BeschreibungWindow;AddKennung;TextName=TextWkOk"),
             values.get(QStringLiteral("TextWkOk")), 6, innerY, innerWidth);
    } else {
        text(inner,
             QStringLiteral("Caption=Untertitel;FontName=UntertitelWindow;AddKennung") +
                 editable.arg(QStringLiteral("untertitel")),
             content(QStringLiteral("untertitel"), QStringLiteral("Untertitel der eigenen Seite")), 6, innerY,
             innerWidth);
        text(
            inner,
            QStringLiteral("Caption=Beschreibung;FontName=BeschreibungWindow;AddKennung") +
                editable.arg(QStringLiteral("beschreibung")),
            content(QStringLiteral("beschreibung"), QStringLiteral("Hier steht der Text der eigenen Seite.")),
            6, innerY, innerWidth);
        // the record's picture stands beside the texts, left or right as its alignment says
        const QPixmap picture =
            own ? QPixmap() : DesignPicture(m_shop, m_records.field(kennung, QStringLiteral("abbildung")));
        // The picture slot appears only for record kinds, and only when there is a picture or
        // details are shown. It sits at the top, at the left edge when the alignment reads as 0
        // and at the right edge otherwise. It is raised above the texts, and innerY is pushed
        // below it: a 40-high placeholder makes innerY at least 50.
        if (!own && (!picture.isNull() || detailsShown())) {
            const QSize size = picture.isNull() ? QSize(40, 40) : picture.size();
            const bool left =
                ReadAlignment(m_records.field(kennung, QStringLiteral("ausrichtung")), false) == 0;
            DesignElementItem* slot =
                element(inner, QStringLiteral("Caption=Abbildung;ImageName=abbildung;AlignName=ausrichtung"),
                        4, QRect(left ? 6 : innerWidth - size.width(), 6, size.width(), size.height()));
            slot->picture = picture;
            slot->placeholder = picture.isNull();
            slot->setZValue(2);
            innerY = std::max(innerY, 6 + size.height() + 4);
        }
    }
    if (m_kind == WindowKind::Impressum) {
        // Each entry gives the caption, the font key, the record field and the text shown before
        // the value. PLZ and Ort share one font but are drawn as separate lines.
        const std::tuple<const char*, const char*, const char*, const char*> lines[] = {
            {"Firmenname", "Firmenname", "firmenname", ""},
            {"Name", "Name", "name", ""},
            {"Strasse", "Strasse", "strasse", ""},
            {"PLZ", "PLZOrt", "plz", ""},
            {"Ort", "PLZOrt", "ort", ""},
            {"Telefon", "Telefon", "telefon", "Telefon: "},
            {"Fax", "Fax", "fax", "Fax: "},
            {"EMail", "EMail", "email", "E-Mail: "}};
        for (const auto& [caption, font, field, before] : lines)
            text(inner,
                 QStringLiteral("Name=Impressum;Caption=%1;FontName=%2;AddKennung;FontNoKennung;TextName=%3;"
                                "TextBefore=%4")
                     .arg(QLatin1String(caption), QLatin1String(font), QLatin1String(field),
                          QLatin1String(before)),
                 m_records.field(kennung, QLatin1String(field)), 6, innerY, innerWidth);
    }
    if (m_kind == WindowKind::Kontakt) {
        // Each row is a 150-wide label and an input of the remaining width less 170 (at least 40),
        // 26 pixels per row.
        for (const char* label : {"Ihr Name:", "Ihre E-Mail-Adresse:", "Ihre Nachricht:"}) {
            DesignElementItem* caption =
                element(inner, QStringLiteral("Name=Kontakt;Caption=Text;FontName=TextWindow;AddKennung"), 4,
                        QRect(6, innerY, 150, 20));
            caption->text = QString::fromUtf8(label);
            element(inner,
                    QStringLiteral("Name=Kontakt;Caption=Eingabe;FontName=Input;HGColorName=ColorInput;"
                                   "BorderName=BorderInput;"
                                   "AddKennung"),
                    4, QRect(160, innerY, std::max(innerWidth - 170, 40), 20));
            innerY += 26;
        }
        DesignElementItem* radio =
            element(inner, QStringLiteral("Name=Kontakt;Caption=Text;FontName=TextWindow;AddKennung"), 4,
                    QRect(6, innerY, innerWidth, 20));
        radio->text = QStringLiteral("( ) Rückruf erwünscht   (•) Antwort per E-Mail");
        innerY += 26;
    }
    // The button shows the design value named by the kind's buttonTextKey.
    if (m_kind == WindowKind::Kontakt || cartOk) {
        DesignElementItem* button = element(
            inner,
            QStringLiteral(
                "Caption=Schalter;FontName=Button;HGColorName=ColorButton;BorderName=BorderButton;AddKennung;"
                "StringName=") +
                info.buttonTextKey,
            4, QRect(6, innerY, 120, 24));
        button->text = DesignerDisplayText(values.get(info.buttonTextKey));
        button->alignment = Qt::AlignCenter;
        innerY += 30;
    }
    // Sizes are set only once the content height is known: the inner area gets innerY plus 4, and
    // the table grows by innerY plus 8.
    inner->setSize(QSizeF(tableWidth, innerY + 4));
    y += innerY + 8;
    table->setSize(QSizeF(tableWidth, y));
    // The scene rectangle follows the window size, not the drawn content.
    m_canvas->designScene()->setSceneRect(QRectF(0, 0, windowWidth, windowHeight));
}

bool OpenWindowDesigner(QWidget* designer, ShopSession& session, WindowLinkRecords& records,
                        const QString& kindCaption, int kindNumber)
{
    // The first kind matching either the caption (ignoring case) or the number is opened. When no
    // kind matches, nothing is shown and the result is false.
    for (const WindowKindInfo& info : WindowKinds()) {
        if (info.caption.compare(kindCaption, Qt::CaseInsensitive) == 0 || info.number == kindNumber) {
            WindowDesigner form(session, records, info.kind, designer);
            return form.exec() == QDialog::Accepted;
        }
    }
    return false;
}

} // namespace velmora
