/*
 * Edits one text value in a plain-text editor and keeps it at or under a maximum length. Each
 * change is compared with the last accepted text. Growth beyond the maximum is taken back and the
 * cursor put back; any other change becomes the new accepted text. The line and size labels follow
 * every change. The text can be loaded from and saved to files in a folder under the program
 * folder. Word wrap, font and background colour are read from the settings file on opening and
 * written back whenever one of them changes.
 */
#include "ui/import/fieldtextdialog.h"

#include "ui_fieldtextdialog.h"

#include "core/error.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/workspace.h"
#include "ui/settingskeys.h"
#include "ui/widgets/filedialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QMenu>
#include <QSettings>

namespace velmora {

namespace {

const QString FileFilter = QStringLiteral("Alle Dateien (*)");

/// The folder the file dialogs start in; made on first use.
QString TextsFolder()
{
    const QString folder = ProgramFolder() + QStringLiteral("/Texte");
    // ForceFolders runs on every use, before the path is handed to a file dialog.
    ForceFolders(folder);
    return folder;
}

int LineCount(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // A last line without a newline still counts: "a\nb" gives 1 + 1 = 2, "a\nb\n" gives 2 + 0 =
    // 2, and "\n" gives 1.
    return static_cast<int>(text.count(u'\n')) + (text.endsWith(u'\n') ? 0 : 1);
}

} // namespace

FieldTextDialog::FieldTextDialog(const QString& fieldTitle, const QString& value, int maxSize,
                                 QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::FieldTextDialog>()), m_maxSize(maxSize)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Feld: %1 %2").arg(fieldTitle, QStringLiteral("bearbeiten")));

    QSettings settings(SettingsFileName(), QSettings::IniFormat);
    settings.beginGroup(settingskeys::StrEditGroup);
    // Word wrap is on unless the settings file says otherwise.
    const bool wrap = settings.value(settingskeys::StrEditWordWrap, true).toBool();
    QFont font = ui->Memo->font();
    const QString fontText = settings.value(settingskeys::StrEditFont).toString();
    // An empty or unparsable font entry leaves the editor's own font.
    if (!fontText.isEmpty() && font.fromString(fontText))
        ui->Memo->setFont(font);
    // A missing entry reads as an empty string and so as an invalid colour, which leaves the
    // style's background and m_colour unset.
    const QColor colour(settings.value(settingskeys::StrEditColor).toString());
    if (colour.isValid())
        ApplyColour(colour);
    settings.endGroup();

    ui->WordWrapCheckBox->setChecked(wrap);
    // Called directly because the toggled connection is only made below; it also writes the look
    // back to the settings file.
    WordWrapClick(wrap);
    // The initial text is set before textChanged is connected, so it is not checked against the
    // maximum and may already exceed it.
    ui->Memo->setPlainText(value);
    m_lastText = value;

    connect(ui->WordWrapCheckBox, &QCheckBox::toggled, this, &FieldTextDialog::WordWrapClick);
    connect(ui->LoadBtn, &QPushButton::clicked, this, &FieldTextDialog::LoadBtnClick);
    connect(ui->SaveBtn, &QPushButton::clicked, this, &FieldTextDialog::SaveBtnClick);
    connect(ui->ClearBtn, &QPushButton::clicked, this, &FieldTextDialog::ClearBtnClick);
    connect(ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->Memo, &QPlainTextEdit::textChanged, this, &FieldTextDialog::MemoChanged);
    connect(ui->Memo, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        // While a rejected change is undone, the cursor moves caused by setPlainText must not
        // overwrite the position to return to.
        if (!m_restoring)
            m_lastCursor = ui->Memo->textCursor().position();
    });
    connect(ui->Memo, &QWidget::customContextMenuRequested, this, &FieldTextDialog::MemoContextMenu);
    UpdateStatus();
}

FieldTextDialog::~FieldTextDialog() = default;

QString FieldTextDialog::text() const
{
    return ui->Memo->toPlainText();
}

void FieldTextDialog::MemoChanged()
{
    // setPlainText below emits textChanged again; the flag makes that nested call return at once.
    if (m_restoring)
        return;
    const QString current = text();
    // A value read from a file may already be longer; shortening it is allowed.
    if (current.size() > m_maxSize && current.size() > m_lastText.size()) {
        // With a maximum of 254, typing into a 254-character text to reach 255 is undone, while
        // shortening a 300-character value to 299 is kept because it did not grow.
        ShowMessageOk(QStringLiteral("Maximale Größe von %1 Bytes(s) überschritten!\r\rHinweis:\rDaten "
                                     "werden zurückgesetzt.")
                          .arg(m_maxSize),
                      MessageKind::Warning);
        m_restoring = true;
        ui->Memo->setPlainText(m_lastText);
        QTextCursor cursor = ui->Memo->textCursor();
        // The remembered cursor is clamped to the restored text's length.
        cursor.setPosition(std::min(m_lastCursor, static_cast<int>(m_lastText.size())));
        ui->Memo->setTextCursor(cursor);
        m_restoring = false;
    } else {
        m_lastText = current;
    }
    // Runs after both branches, so the labels show the text that stays.
    UpdateStatus();
}

void FieldTextDialog::UpdateStatus()
{
    const QString current = text();
    const int lines = LineCount(current);
    ui->LinesLabel->setText(QStringLiteral("%1 %2").arg(lines).arg(lines == 1 ? QStringLiteral("Zeile")
                                                                              : QStringLiteral("Zeilen")));
    // The size shown here and the maximum both count QString characters.
    ui->SizeLabel->setText(QStringLiteral("%1 Byte(s)").arg(current.size()));
    // Clear is enabled only while there is something to clear.
    ui->ClearBtn->setEnabled(!current.isEmpty());
}

void FieldTextDialog::WordWrapClick(bool wrap)
{
    ui->Memo->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    StoreLook();
}

bool FieldTextDialog::LoadFile(const QString& path)
{
    QString loaded;
    try {
        // A failing read arrives as VelmoraError; the message is shown and the editor keeps its
        // text.
        loaded = ReadTextFile(path);
    } catch (const VelmoraError& error) {
        ShowError(error);
        return false;
    }
    // The check uses the decoded length, while the message reports the file's size on disk.
    if (loaded.size() > m_maxSize) {
        ShowMessageOk(
            QStringLiteral("Datei %1 zu groß %2 Byte(s).\rMaximale Größe von %3 Byte(s) überschritten.")
                .arg(QDir::toNativeSeparators(path))
                .arg(QFileInfo(path).size())
                .arg(m_maxSize),
            MessageKind::Warning);
        return false;
    }
    // The new text goes through MemoChanged; being within the maximum, it becomes the new last
    // accepted text.
    ui->Memo->setPlainText(loaded);
    return true;
}

void FieldTextDialog::LoadBtnClick()
{
    const QString path = GetOpenFileName(this, QStringLiteral("Öffnen"), TextsFolder(), FileFilter);
    if (!path.isEmpty())
        LoadFile(path);
}

void FieldTextDialog::SaveBtnClick()
{
    const QString path = GetSaveFileName(this, QStringLiteral("Speichern unter"), TextsFolder(), FileFilter);
    if (path.isEmpty())
        return;
    try {
        WriteTextFile(path, text());
    } catch (const VelmoraError& error) {
        ShowError(error);
    }
}

void FieldTextDialog::ClearBtnClick()
{
    ui->Memo->selectAll();
    // Cutting instead of clearing puts the text on the clipboard and goes through the editor's
    // undo history.
    ui->Memo->cut();
}

void FieldTextDialog::MemoContextMenu(const QPoint& position)
{
    // The standard menu is made for this call only and deleted by the unique_ptr once exec
    // returns.
    std::unique_ptr<QMenu> menu(ui->Memo->createStandardContextMenu(position));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Schriftart..."), this, &FieldTextDialog::ChooseFont);
    menu->addAction(QStringLiteral("Farbe..."), this, &FieldTextDialog::ChooseColour);
    menu->exec(ui->Memo->mapToGlobal(position));
}

void FieldTextDialog::ChooseFont()
{
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, ui->Memo->font(), this, QStringLiteral("Schriftart"));
    // A cancelled font dialog changes nothing.
    if (!chosen)
        return;
    ui->Memo->setFont(font);
    StoreLook();
}

void FieldTextDialog::ChooseColour()
{
    const QColor colour =
        QColorDialog::getColor(ui->Memo->palette().color(QPalette::Base), this, QStringLiteral("Farbe"));
    // QColorDialog returns an invalid colour when cancelled.
    if (!colour.isValid())
        return;
    ApplyColour(colour);
    StoreLook();
}

void FieldTextDialog::ApplyColour(const QColor& colour)
{
    m_colour = colour;
    QPalette palette = ui->Memo->palette();
    // Only Base and Text change. Navy #000080 has HSL lightness (128 + 0) / 2 = 64, below 128, so
    // its text turns white.
    palette.setColor(QPalette::Base, colour);
    // keep the text readable on a dark background
    palette.setColor(QPalette::Text, colour.lightness() < 128 ? Qt::white : Qt::black);
    ui->Memo->setPalette(palette);
}

void FieldTextDialog::StoreLook() const
{
    QSettings settings(SettingsFileName(), QSettings::IniFormat);
    settings.beginGroup(settingskeys::StrEditGroup);
    settings.setValue(settingskeys::StrEditWordWrap, ui->WordWrapCheckBox->isChecked());
    settings.setValue(settingskeys::StrEditFont, ui->Memo->font().toString());
    // With no colour chosen in this dialog the stored entry is left alone, so a colour saved
    // earlier survives.
    if (m_colour.isValid())
        settings.setValue(settingskeys::StrEditColor, m_colour.name());
    settings.endGroup();
}

} // namespace velmora
