/*
 * Lets the user pick a colour from a fixed named palette, by typing hex digits or through
 * QColorDialog, with an optional "no colour" entry. Every route ends in choose, which stores the
 * choice, updates the new swatch and the OK button and, unless m_updating is set, syncs the
 * palette selection and the hex text. m_updating is the guard that keeps list and text signals
 * from feeding back into choose. Anchored on a child widget the dialog opens frameless as a
 * drop-down below it, otherwise centred over the anchor; ChooseColor runs it modally and writes
 * the result back only on OK.
 */
#include "ui/design/colorpickerdialog.h"

#include "ui_colorpickerdialog.h"

#include "design/designdialogvalues.h"
#include "ui/design/colorswatch.h"
#include "ui/design/designcolors.h"

#include <QApplication>
#include <QColorDialog>
#include <QKeyEvent>
#include <QScreen>

namespace velmora {

namespace {

struct NamedColor
{
    const char* name;
    ColorValue color; // red in the low byte, as stored
};

// The palette's offer: the common web colours a shop design is usually built from.
constexpr NamedColor Palette[] = {
    {"Schwarz", 0x000000},   {"Dunkelgrau", 0x404040},  {"Grau", 0x808080},       {"Silber", 0xC0C0C0},
    {"Hellgrau", 0xD3D3D3},  {"Weiß", 0xFFFFFF},        {"Kastanie", 0x000080},   {"Rot", 0x0000FF},
    {"Orange", 0x00A5FF},    {"Gold", 0x00D7FF},        {"Gelb", 0x00FFFF},       {"Oliv", 0x008080},
    {"Limette", 0x00FF00},   {"Grün", 0x008000},        {"Dunkelgrün", 0x006400}, {"Türkis", 0xD0E040},
    {"Cyan", 0xFFFF00},      {"Petrol", 0x808000},      {"Himmelblau", 0xEBCE87}, {"Stahlblau", 0xB48246},
    {"Blau", 0xFF0000},      {"Marineblau", 0x800000},  {"Violett", 0xEE82EE},    {"Lila", 0x800080},
    {"Magenta", 0xFF00FF},   {"Rosa", 0xCBC0FF},        {"Braun", 0x2A2AA5},      {"Beige", 0xDCF5F5},
    {"Elfenbein", 0xF0FFFF}, {"Schiefergrau", 0x908070}};

// Item data role carrying each entry's ColorValue, read back when matching and selecting.
constexpr int ColorRole = Qt::UserRole;

// Only upper-case letters pass, so callers upper-case the text first.
bool IsHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}

} // namespace

ColorPickerDialog::ColorPickerDialog(QWidget* anchor, const QString& caption, ColorValue start,
                                     bool allowNone)
    : QDialog(anchor), ui(std::make_unique<Ui::ColorPickerDialog>()), m_allowNone(allowNone)
{
    ui->setupUi(this);
    setWindowTitle(caption);
    const QSize swatch(24, 14);
    // The "no colour" entry is listed first and only when allowed.
    if (allowNone) {
        auto* none = new QListWidgetItem(QIcon(ColorSwatchPixmap(ColorNone, swatch)),
                                         QStringLiteral("Keine Farbe"), ui->ColorListBox);
        none->setData(ColorRole, QVariant::fromValue(ColorNone));
    }
    for (const NamedColor& entry : Palette) {
        auto* item = new QListWidgetItem(
            QIcon(ColorSwatchPixmap(entry.color, swatch)),
            QStringLiteral("%1  #%2").arg(QString::fromUtf8(entry.name), ColorToHtml(entry.color)),
            ui->ColorListBox);
        item->setData(ColorRole, QVariant::fromValue(entry.color));
    }
    ui->ColorListBox->setIconSize(swatch);

    // A window as anchor, or none, gives a normal dialog; a widget inside a window gives the
    // drop-down form.
    const bool dropDown = anchor && !anchor->isWindow();
    if (dropDown) {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        ui->pickerFrame->setFrameShape(QFrame::Box);
        setFixedSize(412, 314);
        const QScreen* screen = anchor->screen();
        const QRect control(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
        // Without a screen DropDownGeometry gets an invalid rect and only keeps the coordinates
        // non-negative.
        setGeometry(DropDownGeometry(control, size(), screen ? screen->geometry() : QRect()));
    } else {
        setFixedSize(412, 308);
        if (anchor)
            move(anchor->geometry().center() - rect().center());
    }

    // Anything that is not a real colour starts as none.
    ui->currentSwatch->setColor(IsRealColor(start) ? start : ColorNone);
    ui->hexLineEdit->installEventFilter(this);
    connect(ui->ColorListBox, &QListWidget::itemSelectionChanged, this, &ColorPickerDialog::paletteSelected);
    connect(ui->hexLineEdit, &QLineEdit::textChanged, this, &ColorPickerDialog::hexChanged);
    connect(ui->hexLineEdit, &QLineEdit::editingFinished, this, &ColorPickerDialog::hexChanged);
    connect(ui->newSwatch, &ColorSwatch::released, this, &ColorPickerDialog::openColorDialog);
    connect(ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The first call puts the dialog into the no-colour state before the start colour is applied;
    // when start is none both calls do the same.
    choose(ColorNone);
    choose(IsRealColor(start) ? start : ColorNone);
    // The hex input starts empty whatever the start colour; typing there is the quickest way to a colour.
    m_updating = true;
    ui->hexLineEdit->clear();
    m_updating = false;
    ui->hexLineEdit->setFocus();
}

ColorPickerDialog::~ColorPickerDialog() = default;

QRect ColorPickerDialog::DropDownGeometry(const QRect& control, const QSize& size, const QRect& screen)
{
    // Example: a control 20 high at y 750 on a 1080-high screen puts the 314-high popup from 770
    // to 1083, past 1054, so it moves to end at 749, just above the control.
    QRect rect(control.bottomLeft() + QPoint(0, 1), size);
    if (screen.isValid()) {
        if (rect.bottom() > screen.bottom() - 25)
            rect.moveBottom(control.top() - 1);
        if (rect.right() > screen.right())
            rect.moveRight(control.right());
    }
    // Coordinates below zero are pulled back to the control's own top or left edge, with or
    // without a screen.
    if (rect.top() < 0)
        rect.moveTop(control.top());
    if (rect.left() < 0)
        rect.moveLeft(control.left());
    return rect;
}

void ColorPickerDialog::choose(ColorValue color)
{
    m_choice = color;
    ui->newSwatch->setColor(color);
    // OK stays disabled for no colour unless no colour is allowed.
    ui->OkBtn->setEnabled(m_allowNone || IsRealColor(color));
    // Set when a caller drives the list or the text itself; then only the choice, swatch and
    // button change.
    if (m_updating)
        return;
    m_updating = true;
    ui->ColorListBox->clearSelection();
    for (int row = 0; row < ui->ColorListBox->count(); ++row) {
        QListWidgetItem* item = ui->ColorListBox->item(row);
        if (item->data(ColorRole).value<ColorValue>() == color) {
            ui->ColorListBox->setCurrentItem(item);
            break;
        }
    }
    // The hex text is rewritten only when it reads as another colour or is empty, so text already
    // meaning the choice keeps its form.
    const ColorValue shown = ReadDesignColor(ui->hexLineEdit->text());
    if (!IsRealColor(color))
        ui->hexLineEdit->clear();
    else if (shown != color || ui->hexLineEdit->text().isEmpty())
        ui->hexLineEdit->setText(DesignColorText(color));
    m_updating = false;
}

void ColorPickerDialog::paletteSelected()
{
    if (m_updating)
        return;
    const QList<QListWidgetItem*> selected = ui->ColorListBox->selectedItems();
    // A cleared selection changes nothing.
    if (selected.isEmpty())
        return;
    choose(selected.first()->data(ColorRole).value<ColorValue>());
}

void ColorPickerDialog::hexChanged()
{
    if (m_updating)
        return;
    QString digits;
    // Non-hex characters are dropped: "#ff 80" gives "FF80".
    for (const QChar c : ui->hexLineEdit->text().toUpper()) {
        if (IsHexDigit(c))
            digits += c;
    }
    if (digits.isEmpty()) {
        // Emptied text means no colour, but only after a real colour, so repeated empties do
        // nothing.
        if (IsRealColor(m_choice))
            choose(ColorNone);
        return;
    }
    // At most six digits count, padded on the left: "FF80" becomes "00FF80".
    const ColorValue color = HtmlToColor(digits.left(6).rightJustified(6, u'0'));
    if (color == m_choice)
        return;
    // The typed text stays as typed; only the palette and the swatch follow.
    m_updating = true;
    choose(color);
    m_updating = false;
    // Signals are blocked so the selection moves without paletteSelected rewriting the typed text;
    // each matching row is made current in turn.
    ui->ColorListBox->blockSignals(true);
    ui->ColorListBox->clearSelection();
    for (int row = 0; row < ui->ColorListBox->count(); ++row) {
        if (ui->ColorListBox->item(row)->data(ColorRole).value<ColorValue>() == color)
            ui->ColorListBox->setCurrentRow(row);
    }
    ui->ColorListBox->blockSignals(false);
}

void ColorPickerDialog::openColorDialog()
{
    // Starts from the current choice; a real colour also goes into the first custom slot, which
    // QColorDialog keeps for the application.
    QColorDialog dialog(ToQColor(m_choice), this);
    dialog.setWindowTitle(windowTitle());
    if (IsRealColor(m_choice))
        QColorDialog::setCustomColor(0, ToQColor(m_choice));
    if (dialog.exec() == QDialog::Accepted)
        choose(FromQColor(dialog.selectedColor()));
}

bool ColorPickerDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Backspace and Enter pass untouched, a printable non-hex key beeps and is swallowed, and a
    // lower-case hex letter is inserted upper-cased in its place; other keys such as arrows go on
    // as usual.
    if (watched == ui->hexLineEdit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text().toUpper();
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return false;
        if (text.size() == 1 && text[0].isPrint()) {
            if (!IsHexDigit(text[0])) {
                QApplication::beep();
                return true;
            }
            if (key->text() != text) {
                ui->hexLineEdit->insert(text);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool ChooseColor(QWidget* anchor, const QString& caption, ColorValue& color, bool allowNone)
{
    ColorPickerDialog picker(anchor, caption, color, allowNone);
    // On cancel the caller's colour stays untouched.
    if (picker.exec() != QDialog::Accepted)
        return false;
    color = picker.choice();
    return true;
}

} // namespace velmora
