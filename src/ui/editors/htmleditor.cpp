/*
 * Runs a QScintilla text editor dialog in one of two modes. Embedded, it hands an edited text back
 * to its caller; in file mode, it opens and saves a file itself. The menus, toolbar and context
 * menu share one set of actions, and every editor signal leads to updateCommands, which refreshes
 * the action states and the status bar. Search and replace read one process-wide SearchOptions
 * loaded once from the settings, narrow to a remembered selection scope, and drive Scintilla's
 * target search directly. done() is the only exit: it asks about unsaved work, checks the length
 * of an embedded text, and stores the geometry, wrap, insert mode and search options.
 */
#include "ui/editors/htmleditor.h"

#include "ui_htmleditor.h"

#include "core/error.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/workspace.h"
#include "ui/editors/confirmreplacedialog.h"
#include "ui/editors/edittext.h"
#include "ui/editors/htmlpreview.h"
#include "ui/editors/textreplacedialog.h"
#include "ui/editors/textsearchdialog.h"
#include "ui/settingskeys.h"
#include "ui/widgets/filedialogs.h"
#include "ui/widgets/minmodal.h"
#include "ui/widgets/userguidekeys.h"
#include "ui/widgets/widgetprompter.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolBar>

namespace velmora {

namespace {

using Sci = QsciScintillaBase;

// Thin wrappers around SendScintilla; SendText passes the byte count and the UTF-8 bytes, the form
// in which the target search and replace messages take their text.
long Send(const QsciScintilla* editor, unsigned int message, unsigned long wParam = 0, long lParam = 0)
{
    return editor->SendScintilla(message, wParam, lParam);
}

long SendText(const QsciScintilla* editor, unsigned int message, const QByteArray& text)
{
    return editor->SendScintilla(message, static_cast<uintptr_t>(text.size()), text.constData());
}

// Each call opens the application's INI settings file afresh.
QSettings Settings()
{
    return QSettings(SettingsFileName(), QSettings::IniFormat);
}

/// Counts the pages a print would take, by laying the text out without drawing it.
class PageCounter final : public QsciPrinter
{
public:
    // Keeps the highest page number the layout reaches; nothing is drawn, so after printRange,
    // pages holds the page count.
    void formatPage(QPainter&, bool, QRect&, int pageNumber) override { pages = qMax(pages, pageNumber); }
    int pages = 0;
};

} // namespace

SearchOptions& HtmlEditor::Options()
{
    // Loaded from the settings on first use and shared by every editor in the process, so a search
    // made in one window seeds the next; done() writes it back.
    static SearchOptions options = [] {
        QSettings settings = Settings();
        settings.beginGroup(settingskeys::EditFormGroup);
        return LoadSearchOptions(settings);
    }();
    return options;
}

HtmlEditor::HtmlEditor(QWidget* parent, const QString& caption, Mode mode)
    : QDialog(parent), ui(std::make_unique<Ui::HtmlEditor>()), m_caption(caption), m_mode(mode),
      m_fileName(QStringLiteral("unbenannt"))
{
    ui->setupUi(this);
    InstallGuideKey(this, GuidePage::Design);
    setWindowTitle(caption);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    new MinimisableModal(this);

    QsciScintilla* editor = ui->Editor1;
    editor->setUtf8(true);
    // The editor holds LF line ends; editText() converts them to CR LF on the way out.
    editor->setEolMode(QsciScintilla::EolUnix);
    auto* lexer = new QsciLexerHTML(editor);
    lexer->setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lexer->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor->setLexer(lexer);
    editor->setMarginType(0, QsciScintilla::NumberMargin);
    // Makes the line-number margin wide enough for five digits.
    editor->setMarginWidth(0, QStringLiteral("00000"));
    editor->setMarginLineNumbers(0, true);
    editor->setBraceMatching(QsciScintilla::SloppyBraceMatch);
    // With the custom policy, a right click shows the dialog's own actions, built below, instead
    // of QScintilla's menu.
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter sees Escape before the editor does.
    editor->installEventFilter(this);

    m_caretLabel = new QLabel(this);
    m_modifiedLabel = new QLabel(this);
    m_totalLabel = new QLabel(this);
    m_topLabel = new QLabel(this);
    m_bytesLabel = new QLabel(this);
    m_modeLabel = new QLabel(this);
    for (QLabel* label :
         {m_caretLabel, m_modifiedLabel, m_totalLabel, m_topLabel, m_bytesLabel, m_modeLabel}) {
        label->setMinimumWidth(90);
        ui->StatusBar->addWidget(label);
    }

    buildMenus();
    connect(ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Any caret move, edit, selection change or change of the modified flag refreshes the commands
    // and the status bar.
    connect(editor, &QsciScintilla::SCN_UPDATEUI, this, [this](int) { updateCommands(); });
    connect(editor, &QsciScintilla::textChanged, this, &HtmlEditor::updateCommands);
    connect(editor, &QsciScintilla::selectionChanged, this, &HtmlEditor::updateCommands);
    connect(editor, &QsciScintilla::modificationChanged, this, &HtmlEditor::updateCommands);
    connect(editor, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addActions({ui->aUndo, ui->aRedo});
        menu.addSeparator();
        menu.addActions({ui->aCut, ui->aCopy, ui->aPaste, ui->aDelete, ui->aSelectAll});
        menu.addSeparator();
        menu.addActions({ui->aFind, ui->aReplace, ui->aFindNext});
        menu.exec(ui->Editor1->mapToGlobal(at));
    });

    // Geometry and word wrap come from the last done(); when no value is stored, the default
    // geometry is kept and wrap stays off.
    const QSettings settings = Settings();
    restoreGeometry(settings.value(settingskeys::EditFormGeometry).toByteArray());
    setWordWrap(settings.value(settingskeys::EditFormWordWrap).toBool());
    updateCommands();
}

HtmlEditor::~HtmlEditor() = default;

QsciScintilla* HtmlEditor::editor() const
{
    return ui->Editor1;
}

void HtmlEditor::buildMenus()
{
    // Embedded, the text belongs to the caller: "Speichern" has no file to go to, and the bar takes the text
    // back. A file is saved where it came from, and the bar has nothing to hand back.
    const bool embedded = m_mode == Mode::Embedded;
    ui->aSave->setVisible(!embedded);
    ui->EmbeddedBar->setVisible(embedded);
    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("&Datei"));
    file->addActions({ui->aNew, ui->aOpen, ui->aSave, ui->aSaveAs});
    file->addSeparator();
    file->addActions({ui->aPrint, ui->aPrinterSetup});
    file->addSeparator();
    file->addAction(ui->aPreview);
    file->addSeparator();
    file->addAction(ui->aClose);
    QMenu* edit = menuBar->addMenu(QStringLiteral("&Bearbeiten"));
    edit->addActions({ui->aUndo, ui->aRedo});
    edit->addSeparator();
    edit->addActions({ui->aCut, ui->aCopy, ui->aPaste, ui->aDelete, ui->aSelectAll});
    QMenu* search = menuBar->addMenu(QStringLiteral("&Suchen"));
    search->addActions({ui->aFind, ui->aReplace, ui->aFindNext});
    search->addSeparator();
    search->addActions({ui->aGotoLine, ui->aGotoColumn});
    QMenu* options = menuBar->addMenu(QStringLiteral("&Optionen"));
    options->addAction(ui->aWordWrap);
    ui->mainLayout->setMenuBar(menuBar);

    auto* toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const auto icon = [this](QAction* action, QStyle::StandardPixmap pixmap) {
        action->setIcon(style()->standardIcon(pixmap));
    };
    icon(ui->aNew, QStyle::SP_FileIcon);
    icon(ui->aOpen, QStyle::SP_DialogOpenButton);
    // Embedded, "Speichern unter" takes the save icon and the toolbar slot that "Speichern" has
    // for files.
    icon(embedded ? ui->aSaveAs : ui->aSave, QStyle::SP_DialogSaveButton);
    icon(ui->aPreview, QStyle::SP_ComputerIcon);
    icon(ui->aUndo, QStyle::SP_ArrowBack);
    icon(ui->aRedo, QStyle::SP_ArrowForward);
    icon(ui->aFind, QStyle::SP_FileDialogContentsView);
    icon(ui->aTake, QStyle::SP_DialogApplyButton);
    toolBar->addActions({ui->aNew, ui->aOpen, embedded ? ui->aSaveAs : ui->aSave});
    toolBar->addSeparator();
    toolBar->addActions({ui->aUndo, ui->aRedo});
    toolBar->addSeparator();
    toolBar->addActions({ui->aFind, ui->aPreview});
    ui->mainLayout->insertWidget(0, toolBar);
    // The actions work wherever the focus is inside the window, the editor included.
    addActions(findChildren<QAction*>());

    QsciScintilla* editor = ui->Editor1;
    connect(ui->aNew, &QAction::triggered, this, &HtmlEditor::newText);
    connect(ui->aOpen, &QAction::triggered, this, &HtmlEditor::openFile);
    connect(ui->aSave, &QAction::triggered, this, &HtmlEditor::save);
    connect(ui->aSaveAs, &QAction::triggered, this, &HtmlEditor::saveAs);
    connect(ui->aPrint, &QAction::triggered, this, &HtmlEditor::print);
    connect(ui->aPrinterSetup, &QAction::triggered, this, &HtmlEditor::printerSetup);
    connect(ui->aPreview, &QAction::triggered, this, &HtmlEditor::preview);
    connect(ui->aClose, &QAction::triggered, this, &QDialog::reject);
    connect(ui->aUndo, &QAction::triggered, editor, &QsciScintilla::undo);
    connect(ui->aRedo, &QAction::triggered, editor, &QsciScintilla::redo);
    connect(ui->aCut, &QAction::triggered, editor, &QsciScintilla::cut);
    connect(ui->aCopy, &QAction::triggered, editor, &QsciScintilla::copy);
    connect(ui->aPaste, &QAction::triggered, editor, &QsciScintilla::paste);
    connect(ui->aDelete, &QAction::triggered, editor, &QsciScintilla::removeSelectedText);
    // The lambda calls selectAll with its default argument; connected directly, triggered's
    // checked value (false) would be passed instead.
    connect(ui->aSelectAll, &QAction::triggered, editor, [editor] { editor->selectAll(); });
    connect(ui->aFind, &QAction::triggered, this, &HtmlEditor::findDialog);
    connect(ui->aReplace, &QAction::triggered, this, &HtmlEditor::replaceDialog);
    connect(ui->aFindNext, &QAction::triggered, this, &HtmlEditor::findNext);
    connect(ui->aGotoLine, &QAction::triggered, this, &HtmlEditor::gotoLine);
    connect(ui->aGotoColumn, &QAction::triggered, this, &HtmlEditor::gotoColumn);
    // toggled keeps the menu check and the wrap mode in step; setWordWrap rechecks the action only
    // when they differ, so the signal does not loop.
    connect(ui->aWordWrap, &QAction::toggled, this, &HtmlEditor::setWordWrap);
    connect(ui->aTake, &QAction::triggered, this, &QDialog::accept);
}

void HtmlEditor::setEditText(const QString& text)
{
    ui->Editor1->setText(EditorTextOf(text));
    // Undo stops at the text as given, not at an empty editor.
    Send(ui->Editor1, Sci::SCI_EMPTYUNDOBUFFER);
    // The given text counts as unmodified, so closing without edits asks nothing in done().
    ui->Editor1->setModified(false);
    ui->Editor1->setCursorPosition(0, 0);
    updateCommands();
}

QString HtmlEditor::editText() const
{
    return TextOfEditor(ui->Editor1->text());
}

void HtmlEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs only on the first show: the stored insert mode is applied and the focus moves to the
    // editor.
    if (m_activated)
        return;
    m_activated = true;
    const QVariant insertMode = Settings().value(settingskeys::EditFormInsertMode);
    // Overwrite is on only when a value is stored and it is not "True"; with no stored value, the
    // editor inserts.
    ui->Editor1->setOverwriteMode(insertMode.isValid() && insertMode.toString() != u"True");
    ui->Editor1->setFocus();
    updateCommands();
}

bool HtmlEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->Editor1 &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // Escape would only cancel a selection in the editor; here it closes like "&Abbrechen".
            if (event->type() == QEvent::KeyPress)
                reject();
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void HtmlEditor::updateCommands()
{
    const QsciScintilla* editor = ui->Editor1;
    const bool selection = editor->hasSelectedText();
    ui->aCut->setEnabled(selection);
    ui->aCopy->setEnabled(selection);
    ui->aUndo->setEnabled(editor->isUndoAvailable());
    ui->aRedo->setEnabled(editor->isRedoAvailable());
    ui->aPaste->setEnabled(Send(editor, Sci::SCI_CANPASTE) != 0);
    int line = 0;
    int index = 0;
    editor->getCursorPosition(&line, &index);
    ui->aGotoLine->setEnabled(editor->lines() > 0);
    // Go to column is offered when the caret line has visible text or is longer than one
    // character. An empty line holding only its LF has length 1 and disables it; two spaces plus
    // LF give length 3 and enable it.
    ui->aGotoColumn->setEnabled(!editor->text(line).trimmed().isEmpty() || editor->lineLength(line) > 1);
    // Save is enabled only while there are unsaved changes; embedded, the action is hidden anyway.
    ui->aSave->setEnabled(editor->isModified());
    updateStatus();
}

void HtmlEditor::updateStatus()
{
    const QsciScintilla* editor = ui->Editor1;
    int line = 0;
    int index = 0;
    editor->getCursorPosition(&line, &index);
    m_caretLabel->setText(QStringLiteral("%1:%2").arg(line + 1).arg(index + 1));
    m_modifiedLabel->setText(editor->isModified() ? QStringLiteral("Geändert") : QString());
    m_totalLabel->setText(QStringLiteral("Gesamt: %1").arg(editor->lines()));
    m_topLabel->setText(QStringLiteral("Kopfzeile: %1").arg(editor->firstVisibleLine() + 1));
    m_bytesLabel->setText(QStringLiteral("Bytes: %1").arg(editor->length()));
    m_modeLabel->setText(editor->overwriteMode() ? QStringLiteral(" Überschreiben")
                                                 : QStringLiteral(" Einfügen"));
}

void HtmlEditor::setWordWrap(bool on)
{
    ui->Editor1->setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    if (ui->aWordWrap->isChecked() != on)
        ui->aWordWrap->setChecked(on);
}

// True means no search should run: an empty search text stops it silently, and an invalid regular
// expression stops it after a warning.
bool HtmlEditor::searchProblem(const SearchOptions& options)
{
    if (options.searchText.isEmpty())
        return true;
    if (options.regularExpression) {
        if (const auto problem = RegularExpressionProblem(options.searchText)) {
            ShowMessageOk(*problem, MessageKind::Warning);
            return true;
        }
    }
    return false;
}

// Searches the target range from..to; when to lies below from, Scintilla searches backwards.
// Returns the match's document positions, or nothing when the search returns -1.
std::optional<HtmlEditor::Match> HtmlEditor::searchRange(const SearchOptions& options, long from, long to)
{
    const QsciScintilla* editor = ui->Editor1;
    unsigned long flags = 0;
    if (options.caseSensitive)
        flags |= Sci::SCFIND_MATCHCASE;
    if (options.wholeWords)
        flags |= Sci::SCFIND_WHOLEWORD;
    if (options.regularExpression)
        flags |= Sci::SCFIND_REGEXP | Sci::SCFIND_CXX11REGEX;
    Send(editor, Sci::SCI_SETSEARCHFLAGS, flags);
    Send(editor, Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(from));
    Send(editor, Sci::SCI_SETTARGETEND, static_cast<unsigned long>(to));
    if (SendText(editor, Sci::SCI_SEARCHINTARGET, options.searchText.toUtf8()) < 0)
        return std::nullopt;
    return Match{Send(editor, Sci::SCI_GETTARGETSTART), Send(editor, Sci::SCI_GETTARGETEND)};
}

// Selects start..end with the caret at end and scrolls the caret into view.
void HtmlEditor::select(long start, long end)
{
    Send(ui->Editor1, Sci::SCI_SETSEL, static_cast<unsigned long>(start), end);
    Send(ui->Editor1, Sci::SCI_SCROLLCARET);
}

// Starts a new search from the dialog. The scope is reset every time, and it becomes the selection
// when "selection only" is set and something is selected.
bool HtmlEditor::findWithOptions()
{
    const SearchOptions& options = Options();
    if (searchProblem(options))
        return false;
    const QsciScintilla* editor = ui->Editor1;
    const long selStart = Send(editor, Sci::SCI_GETSELECTIONSTART);
    const long selEnd = Send(editor, Sci::SCI_GETSELECTIONEND);
    m_scope.reset();
    if (options.selectionOnly && selStart != selEnd)
        m_scope = std::make_pair(selStart, selEnd);
    const long lo = m_scope ? m_scope->first : 0;
    const long hi = m_scope ? m_scope->second : Send(editor, Sci::SCI_GETLENGTH);
    const bool forward = !options.backwards;
    // From the caret, a forward search starts at the selection end and a backward one at its
    // start, so the selected match is not found again; otherwise the search starts at the scope
    // edge it moves away from. For scope 10..50 searching backwards from the top, start is 50 and
    // the range is 50..10.
    long start = options.fromCaret ? (forward ? selEnd : selStart) : (forward ? lo : hi);
    start = qBound(lo, start, hi);
    if (const auto match = searchRange(options, start, forward ? hi : lo)) {
        select(match->start, match->end);
        return true;
    }
    ShowMessageOk(NotFoundMessage(options.searchText), MessageKind::Information);
    // On failure the selection collapses to its edge in the search direction.
    const long collapse = forward ? selEnd : selStart;
    select(collapse, collapse);
    return false;
}

// Continues forward from the selection end. The scope of the last dialog search applies only while
// "selection only" is still set, and its end is clamped to the current text length.
bool HtmlEditor::findNext()
{
    const SearchOptions& options = Options();
    if (searchProblem(options))
        return false;
    const QsciScintilla* editor = ui->Editor1;
    const long selEnd = Send(editor, Sci::SCI_GETSELECTIONEND);
    const long length = Send(editor, Sci::SCI_GETLENGTH);
    const long lo = m_scope && options.selectionOnly ? m_scope->first : 0;
    const long hi = m_scope && options.selectionOnly ? qMin(m_scope->second, length) : length;
    if (const auto match = searchRange(options, qBound(lo, selEnd, hi), hi)) {
        select(match->start, match->end);
        return true;
    }
    ShowMessageOk(NotFoundMessage(options.searchText), MessageKind::Information);
    select(selEnd, selEnd);
    return false;
}

// Replaces one match or all of them inside one undo action, so a single Undo reverts the whole
// run, and returns the number replaced. The scope and the start position are chosen as in
// findWithOptions.
int HtmlEditor::replaceWithOptions(bool all)
{
    const SearchOptions& options = Options();
    if (searchProblem(options))
        return 0;
    QsciScintilla* editor = ui->Editor1;
    const long selStart = Send(editor, Sci::SCI_GETSELECTIONSTART);
    const long selEnd = Send(editor, Sci::SCI_GETSELECTIONEND);
    m_scope.reset();
    if (options.selectionOnly && selStart != selEnd)
        m_scope = std::make_pair(selStart, selEnd);
    const long lo = m_scope ? m_scope->first : 0;
    long hi = m_scope ? m_scope->second : Send(editor, Sci::SCI_GETLENGTH);
    const bool forward = !options.backwards;
    long pos = qBound(lo, options.fromCaret ? (forward ? selEnd : selStart) : (forward ? lo : hi), hi);
    const QByteArray replacement = options.replaceText.toUtf8();

    int found = 0;
    int replaced = 0;
    bool yesToAll = false;
    editor->beginUndoAction();
    // Each pass searches from pos toward the scope edge; hi is adjusted after each replacement, so
    // the forward scope still ends at the same text.
    while (const auto match = searchRange(options, pos, forward ? hi : lo)) {
        ++found;
        bool replace = false;
        bool stop = false;
        // When the replacement equals the search text, the match is counted but left unchanged,
        // and the loop moves on.
        if (options.replaceText == options.searchText) {
            replace = false;
        } else if (options.confirmation && !yesToAll) {
            select(match->start, match->end);
            const ReplaceAnswer answer = [&] {
                ConfirmReplaceDialog confirm(this);
                // Places the confirmation beside the match: the match's viewport point, one text
                // line high, mapped to global coordinates, inside this window's global rectangle.
                const int x = int(Send(editor, Sci::SCI_POINTXFROMPOSITION, 0, match->start));
                const int y = int(Send(editor, Sci::SCI_POINTYFROMPOSITION, 0, match->start));
                const int height = int(Send(editor, Sci::SCI_TEXTHEIGHT, 0));
                const QPoint topLeft = editor->viewport()->mapToGlobal(QPoint(x, y));
                return confirm.ask(QRect(topLeft, QSize(1, height)),
                                   QRect(mapToGlobal(QPoint(0, 0)), size()));
            }();
            if (answer == ReplaceAnswer::Cancel)
                break;
            replace = answer != ReplaceAnswer::No;
            yesToAll = answer == ReplaceAnswer::YesToAll;
            // Yes ends a single replace after this match; in replace-all mode the loop continues
            // and asks again at the next match.
            stop = answer == ReplaceAnswer::Yes && !all;
        } else {
            replace = true;
            stop = !all;
        }
        // A backward search resumes at the match start, so the text before the match is searched
        // next.
        long next = forward ? match->end : match->start;
        if (replace) {
            Send(editor, Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(match->start));
            Send(editor, Sci::SCI_SETTARGETEND, static_cast<unsigned long>(match->end));
            const long length = SendText(
                editor, options.regularExpression ? Sci::SCI_REPLACETARGETRE : Sci::SCI_REPLACETARGET,
                replacement);
            // The scope end shifts by the change in length: replacing 3 bytes with 5 in scope
            // 0..100 moves hi to 102.
            hi += length - (match->end - match->start);
            // A forward search resumes after the inserted text, so a replacement that contains the
            // search text is not matched again.
            next = forward ? match->start + length : match->start;
            select(match->start, match->start + length);
            ++replaced;
        }
        if (stop)
            break;
        if (match->start == match->end) {
            // An empty match would be found again at the same place.
            if (forward ? next >= hi : next <= lo)
                break;
            // Steps one character past or before the empty match using Scintilla's position
            // messages, so a multibyte UTF-8 character is not split.
            next = Send(editor, forward ? Sci::SCI_POSITIONAFTER : Sci::SCI_POSITIONBEFORE,
                        static_cast<unsigned long>(next));
        }
        pos = next;
    }
    editor->endUndoAction();
    // Only a run that found nothing reports it; a run that found matches but replaced none, such
    // as one where every answer was No, stays silent.
    if (found == 0) {
        ShowMessageOk(NotFoundMessage(options.searchText), MessageKind::Information);
        const long collapse = forward ? selEnd : selStart;
        select(collapse, collapse);
    }
    return replaced;
}

// The text offered by the search dialogs. With "text at caret" off, it is the last search text;
// otherwise it is a selection within one line or the word at the caret, and the last search text
// when both are missing.
QString HtmlEditor::searchSeed() const
{
    const SearchOptions& options = Options();
    if (!options.textAtCaret)
        return options.searchText;
    const QsciScintilla* editor = ui->Editor1;
    int lineFrom = 0, indexFrom = 0, lineTo = 0, indexTo = 0;
    editor->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    if (editor->hasSelectedText() && lineFrom == lineTo)
        return editor->selectedText();
    int line = 0;
    int index = 0;
    editor->getCursorPosition(&line, &index);
    const QString word = editor->wordAtLineIndex(line, index);
    return word.isEmpty() ? options.searchText : word;
}

void HtmlEditor::findDialog()
{
    TextSearchDialog dialog(this, Options(), searchSeed());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The accepted options replace the shared ones at once, so findNext and the other editors use
    // them.
    Options() = dialog.options();
    if (!Options().searchText.isEmpty())
        findWithOptions();
}

void HtmlEditor::replaceDialog()
{
    TextReplaceDialog dialog(this, Options(), searchSeed());
    // Besides Rejected, the replace dialog can return ReplaceAll; any other result replaces a
    // single match.
    const int result = dialog.exec();
    if (result == QDialog::Rejected)
        return;
    Options() = dialog.options();
    if (!Options().searchText.isEmpty())
        replaceWithOptions(result == TextReplaceDialog::ReplaceAll);
}

void HtmlEditor::gotoLine()
{
    QsciScintilla* editor = ui->Editor1;
    int line = 0;
    int index = 0;
    editor->getCursorPosition(&line, &index);
    const auto typed = CurrentPrompter().askText(
        QStringLiteral("Gehe zu Zeile"), QStringLiteral("Zeilennummer (1 bis %1)").arg(editor->lines()),
        QString::number(line + 1), 10);
    if (!typed)
        return;
    const auto number = GoToNumber(*typed, editor->lines());
    if (!number) {
        QApplication::beep();
        return;
    }
    editor->setCursorPosition(*number - 1, 0);
    editor->ensureLineVisible(*number - 1);
}

void HtmlEditor::gotoColumn()
{
    QsciScintilla* editor = ui->Editor1;
    int line = 0;
    int index = 0;
    editor->getCursorPosition(&line, &index);
    // Line ends are removed, so the offered range counts the visible characters plus the position
    // after the last one.
    QString text = editor->text(line);
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    const auto typed = CurrentPrompter().askText(
        QStringLiteral("Gehe zu Spalte"), QStringLiteral("Spaltennummer (1 bis %1)").arg(text.size() + 1),
        QString::number(index + 1), 10);
    if (!typed)
        return;
    // Column n means after n-1 characters. For "äb" with column 3 typed, the byte index is 3,
    // because ä takes two UTF-8 bytes.
    const auto number = GoToNumber(*typed, int(text.size()) + 1);
    if (!number) {
        QApplication::beep();
        return;
    }
    // The editor counts columns in bytes of the line.
    editor->setCursorPosition(line, int(text.left(*number - 1).toUtf8().size()));
}

// Starts an empty text after the usual save question for a modified file; embedded, leaveFile
// never asks.
void HtmlEditor::newText()
{
    if (!leaveFile())
        return;
    ui->Editor1->clear();
    ui->Editor1->setModified(false);
    // "unbenannt" marks a text without a file; save() sends such a text to saveAs.
    m_fileName = QStringLiteral("unbenannt");
    if (m_mode == Mode::File)
        setWindowTitle(m_caption);
}

void HtmlEditor::openFile()
{
    if (!leaveFile())
        return;
    const QString path = GetOpenFileName(this, QStringLiteral("Öffnen"), QFileInfo(m_fileName).absolutePath(),
                                         QStringLiteral("Alle Dateien (*.*)"));
    if (!path.isEmpty())
        openPath(path);
}

bool HtmlEditor::openPath(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        ShowError(QStringLiteral("Datei %1 nicht gefunden").arg(path));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowError(file.errorString());
        return false;
    }
    // The file's bytes are decoded by DecodeText and shown with LF line ends.
    ui->Editor1->setText(EditorTextOf(DecodeText(file.readAll())));
    m_fileName = path;
    // Only in file mode does the loaded file become the unmodified starting state. Embedded, the
    // undo history and the modified state are kept, so the loaded text remains an undoable change
    // to the caller's text.
    if (m_mode == Mode::File) {
        Send(ui->Editor1, Sci::SCI_EMPTYUNDOBUFFER);
        ui->Editor1->setModified(false);
        setWindowTitle(QStringLiteral("%1 - %2").arg(m_caption, m_fileName));
    }
    return true;
}

bool HtmlEditor::save()
{
    if (m_fileName == u"unbenannt")
        return saveAs();
    return writeTo(m_fileName);
}

bool HtmlEditor::saveAs()
{
    QString path =
        GetSaveFileName(this, QStringLiteral("Speichern unter"), QFileInfo(m_fileName).absolutePath(),
                        QStringLiteral("Alle Dateien (*.*)"));
    if (path.isEmpty())
        return false;
    // A name without an extension gets ".inc"; "kopf" is written as "kopf.inc".
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".inc");
    return writeTo(path);
}

bool HtmlEditor::writeTo(const QString& path)
{
    try {
        // editText() supplies CR LF line ends, so the file is written in that form.
        WriteTextFile(path, editText());
    } catch (const VelmoraError& error) {
        ShowError(error);
        return false;
    }
    m_fileName = path;
    // embedded, the text still has to go back to its caller, so it stays modified
    if (m_mode == Mode::File) {
        ui->Editor1->setModified(false);
        setWindowTitle(QStringLiteral("%1 - %2").arg(m_caption, m_fileName));
    }
    return true;
}

// Returns whether the current text may be replaced or the window closed: at once in embedded mode
// or when nothing is modified, otherwise after No, or after Yes followed by a successful save.
bool HtmlEditor::leaveFile()
{
    if (m_mode != Mode::File || !ui->Editor1->isModified())
        return true;
    QApplication::beep();
    WidgetPrompter::RestoreApplication();
    const Answer answer = CurrentPrompter().askYesNoCancel(
        MessageCaption(), QStringLiteral("Datei %1 wurde geändert.\r\rÄnderungen speichern?").arg(m_fileName),
        Answer::Yes);
    if (answer == Answer::Cancel)
        return false;
    // A cancelled or failed save returns false, so the text and the window stay.
    return answer == Answer::No || save();
}

void HtmlEditor::print()
{
    QsciScintilla* editor = ui->Editor1;
    // Colour printing is used when no setting is stored; otherwise the setting chooses between
    // colour and black on white.
    const bool colors = Settings().value(settingskeys::EditFormPrintColors, true).toBool();
    Send(editor, Sci::SCI_SETPRINTCOLOURMODE, colors ? Sci::SC_PRINT_NORMAL : Sci::SC_PRINT_BLACKONWHITE);
    // Any wrap mode other than none prints as word wrap.
    const QsciScintilla::WrapMode wrap =
        editor->wrapMode() == QsciScintilla::WrapNone ? QsciScintilla::WrapNone : QsciScintilla::WrapWord;
    // The printer is created on first use and kept, so page setup choices carry over to later
    // prints from this window.
    if (!m_printer)
        m_printer = std::make_unique<QsciPrinter>();
    QsciPrinter& printer = *m_printer;
    int pages = 1;
    {
        // Laid out once into a throw-away file, so the dialog can offer the real page range.
        QTemporaryDir scratch;
        PageCounter counter;
        counter.setOutputFormat(QPrinter::PdfFormat);
        counter.setOutputFileName(scratch.filePath(QStringLiteral("seiten.pdf")));
        counter.setPageLayout(printer.pageLayout());
        counter.setWrapMode(wrap);
        counter.printRange(editor);
        pages = qMax(1, counter.pages);
    }
    printer.setWrapMode(wrap);
    printer.setDocName(m_fileName);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pages);
    dialog.setFromTo(1, pages);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, editor->hasSelectedText());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Passing -1 for both prints the whole text; a selection prints every line from its first line
    // to its last.
    int from = -1;
    int to = -1;
    if (dialog.printRange() == QAbstractPrintDialog::Selection) {
        int lineFrom = 0, indexFrom = 0, lineTo = 0, indexTo = 0;
        editor->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
        from = lineFrom;
        to = lineTo;
    }
    if (!printer.printRange(editor, from, to))
        ShowMessageOk(QStringLiteral("Der Text konnte nicht gedruckt werden."), MessageKind::Error);
}

void HtmlEditor::printerSetup()
{
    if (!m_printer)
        m_printer = std::make_unique<QsciPrinter>();
    QPageSetupDialog dialog(m_printer.get(), this);
    dialog.exec();
}

void HtmlEditor::preview()
{
    try {
        // Shows the current text in the browser; when ShowHtmlPreview returns false the user gets
        // a warning, and a thrown error is shown with its own message.
        if (!ShowHtmlPreview(editText()))
            ShowMessageOk(QStringLiteral("Die Vorschau konnte nicht im Browser geöffnet werden."),
                          MessageKind::Warning);
    } catch (const VelmoraError& error) {
        ShowError(error);
    }
}

// Every way of closing passes through here, whether Escape, "&Abbrechen", the take action or OK;
// returning early keeps the dialog open.
void HtmlEditor::done(int result)
{
    // A file is offered for saving whatever the result; embedded, a modified text closed without
    // OK can still be taken over by answering Yes.
    if (m_mode == Mode::File) {
        if (!leaveFile())
            return;
    } else if (result != Accepted && ui->Editor1->isModified()) {
        QApplication::beep();
        WidgetPrompter::RestoreApplication();
        const Answer answer = CurrentPrompter().askYesNoCancel(
            MessageCaption(), QStringLiteral("Text wurde geändert.\r\rÄnderungen übernehmen?"), Answer::Yes);
        if (answer == Answer::Cancel)
            return;
        if (answer == Answer::Yes)
            result = Accepted;
    }
    if (result == Accepted && m_mode == Mode::Embedded) {
        // Only text that is handed back is checked; a text that is too long keeps the dialog open.
        if (const auto problem = EditTextLengthProblem(editText())) {
            ShowMessageOk(*problem, MessageKind::Warning);
            return;
        }
    }
    QSettings settings = Settings();
    settings.setValue(settingskeys::EditFormGeometry, saveGeometry());
    settings.setValue(settingskeys::EditFormWordWrap, ui->aWordWrap->isChecked());
    // Stored as the strings "True" and "False", the form that showEvent reads back.
    settings.setValue(settingskeys::EditFormInsertMode,
                      ui->Editor1->overwriteMode() ? QStringLiteral("False") : QStringLiteral("True"));
    settings.beginGroup(settingskeys::EditFormGroup);
    SaveSearchOptions(settings, Options());
    settings.endGroup();
    QDialog::done(result);
}

// Returns true, with text replaced by the edited CR LF text, only when the dialog is accepted; the
// text is then taken even if it is unchanged.
bool EditHtmlText(QWidget* parent, const QString& caption, QString& text)
{
    HtmlEditor form(parent, caption);
    form.setEditText(text);
    if (form.exec() != QDialog::Accepted)
        return false;
    text = form.editText();
    return true;
}

// Nothing opens when the file is missing or cannot be read; openPath has already shown the error.
void EditHtmlFile(QWidget* parent, const QString& caption, const QString& path)
{
    HtmlEditor form(parent, caption, HtmlEditor::Mode::File);
    if (form.openPath(path))
        form.exec();
}

} // namespace velmora
