/*
 * Drives HtmlEditor offscreen through find, replace, the questions on leaving a changed text or
 * file, the size limit, go-to-line and the find dialog's stored settings. The search options sit
 * behind HtmlEditor::Options(), which each search test assigns as a whole before searching, so no
 * row inherits another row's settings. Messages and questions go to a ScriptedPrompter that
 * records them and hands out answers queued beforehand. Real dialogs, such as the replace
 * confirmations, are answered by handlers queued through WhenModal. Each test function, and each
 * data row, runs on a fresh TempWorkspace made in init and dropped in cleanup.
 */
#include "core/files.h"
#include "core/workspace.h"
#include "ui/editors/htmleditor.h"

#include "support/modaldialogs.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

namespace {

/// Clicks the buttons of the confirmation dialogs in turn, one dialog each.
void AnswerConfirmations(QStringList buttons)
{
    // An empty list registers nothing, so a replace that asks no question leaves no handler
    // behind.
    if (buttons.isEmpty())
        return;
    const QString name = buttons.takeFirst();
    // Each handler queues the next one before clicking, because the following confirmation opens
    // only after this click. For {"NoBtn","NoBtn","YesBtn"}, three dialogs are answered No, No and
    // Yes in turn.
    test::WhenModal([name, buttons](QWidget* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Bestätigung"));
        AnswerConfirmations(buttons);
        dialog->findChild<QPushButton*>(name)->click();
    });
}

// Search options with confirmation off and everything else at its default, so each data row
// changes only what it sets itself.
SearchOptions Plain(const QString& search, const QString& replace = QString())
{
    SearchOptions options;
    options.searchText = search;
    options.replaceText = replace;
    options.confirmation = false;
    return options;
}

} // namespace

// Needed so these types can be table columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(velmora::SearchOptions)
Q_DECLARE_METATYPE(velmora::Answer)

class TestHtmlEditor : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_workspace = std::make_unique<TempWorkspace>(); }
    void cleanup() { m_workspace.reset(); }

    void find_data();
    void find();
    void findNextGoesOnForwardsFromTheCaret();
    void badRegularExpressionIsRefusedWithAMessage();
    void replace_data();
    void replace();
    void cancellingAChangedTextAsksAndYesTakesIt();
    void leavingAChangedFileAsksToSaveIt_data();
    void leavingAChangedFileAsksToSaveIt();
    void aTextOfOneMegabyteIsRefusedInPlace();
    void goToLineMovesTheCaretOrBeeps();
    void findDialogKeepsHistoryAndOptionsInTheSettings();

private:
    std::unique_ptr<TempWorkspace> m_workspace;
};

void TestHtmlEditor::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<SearchOptions>("options");
    QTest::addColumn<int>("selectFrom"); // selection before the search
    QTest::addColumn<int>("selectTo");
    QTest::addColumn<int>("foundAt"); // -1: not found
    QTest::addColumn<int>("foundLength");

    // Positions in this text: "td" at 1 and 9, "Tee" at 4, "TD" at 14 and 22, "tee" at 17, "tees"
    // at 26.
    const QString text = QStringLiteral("<td>Tee</td> <TD>tee</TD> tees");
    SearchOptions o = Plain(QStringLiteral("tee"));
    // Without fromCaret the search starts at the top, so the caret at 20 is ignored and "Tee" at 4
    // matches.
    QTest::newRow("forwards from the beginning ignoring case") << text << o << 20 << 20 << 4 << 3;
    o.caseSensitive = true;
    QTest::newRow("case-sensitive skips the capital") << text << o << 0 << 0 << 17 << 3;
    o.caseSensitive = false;
    o.backwards = true;
    // Backwards from the end, the last match is the start of "tees" at 26.
    QTest::newRow("backwards from the end of the text") << text << o << 0 << 0 << 26 << 3;
    o.fromCaret = true;
    // Backwards from the caret at 20, the nearest match ends right there: "tee" at 17.
    QTest::newRow("backwards from the caret") << text << o << 20 << 20 << 17 << 3;
    o.backwards = false;
    // With the caret at 5, "Tee" at 4 has already begun, so the next match is at 17.
    QTest::newRow("forwards from the caret") << text << o << 5 << 5 << 17 << 3;
    o.fromCaret = false;
    o.wholeWords = true;
    o.backwards = true;
    // Whole words rule out "tees", so backwards from the end the match is "tee" at 17.
    QTest::newRow("whole words backwards skip the plural") << text << o << 0 << 0 << 17 << 3;
    o = Plain(QStringLiteral("td"));
    o.selectionOnly = true;
    // The selection 10 to 25 leaves out the "td" starting at 9. Forwards, the first match inside
    // is "TD" at 14; backwards, the last is "TD" at 22.
    QTest::newRow("in the selection only") << text << o << 10 << 25 << 14 << 2;
    o.backwards = true;
    QTest::newRow("in the selection backwards") << text << o << 10 << 25 << 22 << 2;
    o = Plain(QStringLiteral("kaffee"));
    // On a miss, the message names the search text and the selection collapses to its end, 8 here.
    QTest::newRow("a text that is not there") << text << o << 3 << 8 << -1 << 0;
    o = Plain(QStringLiteral("t[de]+"));
    o.regularExpression = true;
    o.caseSensitive = true;
    // Case-sensitive, so "Tee" cannot match, and the first hit is "td" at 1 with length 2.
    QTest::newRow("a regular expression") << text << o << 0 << 0 << 1 << 2;
}

void TestHtmlEditor::find()
{
    QFETCH(QString, text);
    QFETCH(SearchOptions, options);
    QFETCH(int, selectFrom);
    QFETCH(int, selectTo);
    QFETCH(int, foundAt);
    QFETCH(int, foundLength);
    ScriptedPrompter prompter;
    HtmlEditor form(nullptr, QStringLiteral("Text"));
    form.setEditText(text);
    QsciScintilla* editor = form.editor();
    // The selection is set before the search, since the fromCaret and selectionOnly rows read it.
    editor->SendScintilla(QsciScintilla::SCI_SETSEL, static_cast<unsigned long>(selectFrom), long(selectTo));
    // Options() returns a reference; assigning through it sets what findWithOptions reads.
    HtmlEditor::Options() = options;

    QCOMPARE(form.findWithOptions(), foundAt >= 0);
    const long start = editor->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART);
    const long end = editor->SendScintilla(QsciScintilla::SCI_GETSELECTIONEND);
    if (foundAt >= 0) {
        QCOMPARE(start, long(foundAt));
        QCOMPARE(end - start, long(foundLength));
        QVERIFY(prompter.records().isEmpty());
    } else {
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("'kaffee' kann nicht gefunden werden")});
        QCOMPARE(start, long(selectTo));
        QCOMPARE(end, long(selectTo));
    }
}

void TestHtmlEditor::findNextGoesOnForwardsFromTheCaret()
{
    ScriptedPrompter prompter;
    HtmlEditor form(nullptr, QStringLiteral("Text"));
    form.setEditText(QStringLiteral("ab ab ab"));
    // Backwards finds the last "ab" at 6, and then the caret goes back to 0.
    HtmlEditor::Options() = Plain(QStringLiteral("ab"));
    HtmlEditor::Options().backwards = true;
    QVERIFY(form.findWithOptions());
    QCOMPARE(form.editor()->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART), 6L);
    form.editor()->SendScintilla(QsciScintilla::SCI_SETSEL, 0UL, 0L);
    // Two findNext calls from 0 land on 0 and then 3. So findNext searches forwards from the
    // caret, although the stored options say backwards.
    QVERIFY(form.findNext());
    QVERIFY(form.findNext());
    QCOMPARE(form.editor()->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART), 3L);
}

void TestHtmlEditor::badRegularExpressionIsRefusedWithAMessage()
{
    ScriptedPrompter prompter;
    HtmlEditor form(nullptr, QStringLiteral("Text"));
    form.setEditText(QStringLiteral("<td>(a)</td>"));
    HtmlEditor::Options() = Plain(QStringLiteral("(a"), QStringLiteral("b"));
    HtmlEditor::Options().regularExpression = true;
    // The invalid pattern "(a" stops both find and replace before anything is touched. Replace
    // reports 0 and the text stays as it was.
    QVERIFY(!form.findWithOptions());
    QCOMPARE(form.replaceWithOptions(true), 0);
    // Each refused call shows the same warning once, two in all.
    QCOMPARE(prompter.texts(), QStringList(2, QStringLiteral("Der reguläre Ausdruck '(a' ist ungültig.")));
    QCOMPARE(prompter.records().first().kind, QStringLiteral("warning"));
    QCOMPARE(form.editText(), QStringLiteral("<td>(a)</td>"));
}

void TestHtmlEditor::replace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<SearchOptions>("options");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("result");

    // Lowercase x sits at 0, 3 and 9; capital X at 6.
    const QString text = QStringLiteral("x1 x2 X3 x4");
    QTest::newRow("OK without confirmation replaces the next occurrence only")
        << text << Plain(QStringLiteral("x"), QStringLiteral("y")) << false << QStringList() << "y1 x2 X3 x4";
    QTest::newRow("replacing all ignores case by default")
        << text << Plain(QStringLiteral("x"), QStringLiteral("yy")) << true << QStringList()
        << "yy1 yy2 yy3 yy4";
    SearchOptions o = Plain(QStringLiteral("x"), QStringLiteral("x"));
    o.confirmation = true;
    // Replacing by an identical text leaves nothing to change, so no confirmation opens even with
    // confirmation on.
    QTest::newRow("replacing x by x never asks and changes nothing")
        << text << o << true << QStringList() << text;
    o = Plain(QStringLiteral("x"), QStringLiteral("z"));
    o.confirmation = true;
    // When not replacing all, the first Yes ends the run. x1 and x2 are declined, X3 is replaced
    // (case ignored), and x4 is never reached.
    QTest::newRow("after OK, no, no and yes replace only the third")
        << text << o << false << QStringList{"NoBtn", "NoBtn", "YesBtn"} << "x1 x2 z3 x4";
    QTest::newRow("after replace all, yes goes on and cancel stops")
        << text << o << true << QStringList{"YesBtn", "NoBtn", "YesBtn", "CancelBtn"} << "z1 x2 z3 x4";
    QTest::newRow("yes to all replaces the rest without asking")
        << text << o << true << QStringList{"NoBtn", "YesToAllBtn"} << "x1 z2 z3 z4";
    o = Plain(QStringLiteral("x"), QStringLiteral("-"));
    o.caseSensitive = true;
    o.backwards = true;
    QTest::newRow("case-sensitive backwards from the end")
        << text << o << false << QStringList() << "x1 x2 X3 -4";
    o = Plain(QStringLiteral("x(\\d)"), QStringLiteral("<\\1>"));
    o.regularExpression = true;
    // The group reference \1 puts each digit back into the replacement.
    QTest::newRow("a regular expression with a group")
        << text << o << true << QStringList() << "<1> <2> <3> <4>";
}

void TestHtmlEditor::replace()
{
    QFETCH(QString, text);
    QFETCH(SearchOptions, options);
    QFETCH(bool, all);
    QFETCH(QStringList, answers);
    ScriptedPrompter prompter;
    HtmlEditor form(nullptr, QStringLiteral("Text"));
    form.show();
    form.setEditText(text);
    HtmlEditor::Options() = options;
    // The handler chain is queued before the call, since the confirmations open while it runs.
    AnswerConfirmations(answers);
    form.replaceWithOptions(all);
    QTEST(form.editText(), "result");
    // Confirmations are real dialogs, not prompter questions, so the prompter records nothing.
    QVERIFY(prompter.records().isEmpty());
    // One undo takes the whole replacement back.
    form.editor()->undo();
    QCOMPARE(form.editText(), text);
}

void TestHtmlEditor::cancellingAChangedTextAsksAndYesTakesIt()
{
    ScriptedPrompter prompter;
    // Answers are taken in order: Yes for the first question, No for any later one.
    prompter.answer(Answer::Yes).answer(Answer::No);
    QString text = QStringLiteral("<b>alt</b>\r\n");
    // Round one changes "alt" to "neu" and cancels; the Yes takes the change, so the call returns
    // true and writes the text back. Round two finds no "alt" left and must return false, leaving
    // the text as round one wrote it.
    for (int round = 0; round < 2; ++round) {
        test::WhenModal([](QWidget* form) {
            auto* editor = form->findChild<QsciScintilla*>(QStringLiteral("Editor1"));
            editor->setText(editor->text().replace(QStringLiteral("alt"), QStringLiteral("neu")));
            form->findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
        });
        QCOMPARE(EditHtmlText(nullptr, QStringLiteral("Text"), text), round == 0);
    }
    QCOMPARE(text, QStringLiteral("<b>neu</b>\r\n"));
    // The carriage returns are the prompt's line breaks.
    QCOMPARE(prompter.lastText(), QStringLiteral("Text wurde geändert.\r\rÄnderungen übernehmen?"));

    // Unchanged, Escape closes without a question.
    test::WhenModal([](QWidget* form) {
        QTest::keyClick(form->findChild<QsciScintilla*>(QStringLiteral("Editor1")), Qt::Key_Escape);
    });
    QVERIFY(!EditHtmlText(nullptr, QStringLiteral("Text"), text));
}

void TestHtmlEditor::leavingAChangedFileAsksToSaveIt_data()
{
    // Each row sets how the file is left (reject, or the New action), whether the text changes,
    // the answer to the save question, whether the file was left, and what the file holds
    // afterwards.
    QTest::addColumn<bool>("close"); // else "Neu"
    QTest::addColumn<bool>("change");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("left");
    QTest::addColumn<QString>("onDisk");
    const QString before = QStringLiteral("<p>alt</p>");
    const QString after = QStringLiteral("<p>neu</p>");
    // Unchanged, no question comes, so the Cancel in this row is never used.
    QTest::newRow("closing an unchanged file asks nothing")
        << true << false << Answer::Cancel << true << before;
    QTest::newRow("closing a changed file, answered Yes, saves it first")
        << true << true << Answer::Yes << true << after;
    QTest::newRow("closing a changed file, answered No, drops the change")
        << true << true << Answer::No << true << before;
    QTest::newRow("closing a changed file, answered Cancel, stays open")
        << true << true << Answer::Cancel << false << before;
    QTest::newRow("a new text after a change, answered Yes, saves the file first")
        << false << true << Answer::Yes << true << after;
    QTest::newRow("a new text after a change, answered Cancel, keeps the file")
        << false << true << Answer::Cancel << false << before;
}

void TestHtmlEditor::leavingAChangedFileAsksToSaveIt()
{
    QFETCH(bool, close);
    QFETCH(bool, change);
    QFETCH(Answer, answer);
    QFETCH(bool, left);
    QFETCH(QString, onDisk);
    ScriptedPrompter prompter;
    const QString path = ProgramFolder() + QStringLiteral("/kopf.inc");
    WriteTextFile(path, QStringLiteral("<p>alt</p>"));
    // In File mode the title carries the path and the embedded bar stays hidden, as checked below.
    HtmlEditor form(nullptr, QStringLiteral("HTML-Editor"), HtmlEditor::Mode::File);
    QVERIFY(form.openPath(path));
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("HTML-Editor - ") + path);
    QVERIFY(!form.findChild<QWidget*>(QStringLiteral("EmbeddedBar"))->isVisible());
    if (change) {
        form.editor()->setText(QStringLiteral("<p>neu</p>"));
        // Queued before the close or New, which ask while they run.
        prompter.answer(answer);
    }
    if (close)
        form.reject();
    else
        form.findChild<QAction*>(QStringLiteral("aNew"))->trigger();

    if (change)
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("Datei %1 wurde geändert.\r\rÄnderungen speichern?").arg(path)});
    else
        QVERIFY(prompter.records().isEmpty());
    // The file on disk shows whether the answer saved; only Yes writes "<p>neu</p>".
    QCOMPARE(ReadTextFile(path), onDisk);
    if (close)
        QCOMPARE(form.isVisible(), !left);
    else
        QCOMPARE(form.fileName(), left ? QStringLiteral("unbenannt") : path);
}

void TestHtmlEditor::aTextOfOneMegabyteIsRefusedInPlace()
{
    ScriptedPrompter prompter;
    // The No is queued before the dialog opens. The caller's text must come back as "kurz", and
    // the call returns false.
    prompter.answer(Answer::No);
    QString text = QStringLiteral("kurz");
    test::WhenModal([&prompter](QWidget* form) {
        auto* editor = form->findChild<QsciScintilla*>(QStringLiteral("Editor1"));
        // 1024 * 1024 gives 1048576 characters, the count the refusal message reports.
        editor->setText(QString(1024 * 1024, u'x'));
        form->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        // The refused OK leaves the dialog open, so nothing typed is lost.
        QVERIFY(form->isVisible());
        QVERIFY(prompter.lastText().startsWith(QStringLiteral("Der Text ist mit 1048576 Zeichen zu lang.")));
        form->findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
    });
    QVERIFY(!EditHtmlText(nullptr, QStringLiteral("Text"), text));
    QCOMPARE(text, QStringLiteral("kurz"));
}

void TestHtmlEditor::goToLineMovesTheCaretOrBeeps()
{
    ScriptedPrompter prompter;
    // "3" moves to the third line, which is 2 counted from zero. "drei" is no number and leaves
    // the caret where it was.
    prompter.answerText(QStringLiteral("3")).answerText(QStringLiteral("drei"));
    HtmlEditor form(nullptr, QStringLiteral("Text"));
    form.setEditText(QStringLiteral("a\nb\nc\nd"));
    auto* gotoLine = form.findChild<QAction*>(QStringLiteral("aGotoLine"));
    gotoLine->trigger();
    int line = 0;
    int index = 0;
    form.editor()->getCursorPosition(&line, &index);
    QCOMPARE(line, 2);
    QCOMPARE(prompter.records().first().caption, QStringLiteral("Gehe zu Zeile"));
    gotoLine->trigger();
    form.editor()->getCursorPosition(&line, &index);
    QCOMPARE(line, 2);
}

void TestHtmlEditor::findDialogKeepsHistoryAndOptionsInTheSettings()
{
    ScriptedPrompter prompter;
    // Default options first, so the dialog's prefill and the stored case setting come from this
    // run alone.
    HtmlEditor::Options() = SearchOptions();
    QString text = QStringLiteral("<td>eins</td>");
    test::WhenModal([](QWidget* form) {
        test::WhenModal([](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Text suchen"));
            auto* search = dialog->findChild<QComboBox*>(QStringLiteral("SearchTextComboBox"));
            // With the caret at column 2, inside "td", the dialog starts with the word under the
            // caret.
            QCOMPARE(search->currentText(), QStringLiteral("td"));
            search->setEditText(QStringLiteral("eins"));
            dialog->findChild<QAbstractButton*>(QStringLiteral("CaseSensitiveCheckBox"))->click();
            dialog->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        });
        form->findChild<QsciScintilla*>(QStringLiteral("Editor1"))->setCursorPosition(0, 2);
        form->findChild<QAction*>(QStringLiteral("aFind"))->trigger();
        // The search runs on the dialog's OK and selects the match.
        QCOMPARE(form->findChild<QsciScintilla*>(QStringLiteral("Editor1"))->selectedText(),
                 QStringLiteral("eins"));
        form->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
    });
    QVERIFY(EditHtmlText(nullptr, QStringLiteral("Text"), text));
    // The settings are read after the editor has closed, from the INI file SettingsFileName names.
    // The case-sensitive option is stored as 1.
    QSettings settings(SettingsFileName(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("TEditForm"));
    QCOMPARE(settings.value(QStringLiteral("SearchText")).toString(), QStringLiteral("eins"));
    QCOMPARE(settings.value(QStringLiteral("SearchTextHistory")).toString(), QStringLiteral("eins"));
    QCOMPARE(settings.value(QStringLiteral("SearchCaseSensitive")).toInt(), 1);
}

QTEST_MAIN(TestHtmlEditor)
#include "tst_htmleditor.moc"
