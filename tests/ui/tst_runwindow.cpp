/*
 * Drives the generator's run window both through RunGeneration and directly as a RunWindow dialog,
 * checking a preview run, the cancel question, a question the run outlives, and the single warning
 * that lists skipped pages. Each test builds its own temporary workspace with one shop and a
 * ShopSession over it. The prompter created in the test answers the questions and records what was
 * asked. Preview() supplies options that generate only the preview, and the preview folder's
 * index.html is taken as proof that the run produced output.
 */
#include "core/files.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "design/shopsession.h"
#include "ui/generator/runwindow.h"
#include "ui/widgets/widgetprompter.h"

#include "support/modaldialogs.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

namespace {

// Options with previewOnly set, so every run here writes into the shop's preview folder, where the
// tests look for index.html.
GenerationOptions Preview()
{
    GenerationOptions options;
    options.previewOnly = true;
    return options;
}

} // namespace

class TestRunWindow : public QObject
{
    Q_OBJECT

private slots:
    void theRunWindowGeneratesAndClosesItself();
    void cancellingAsksAndNoKeepsTheRunGoing();
    void aQuestionTheRunOutlivesClosesWithIt();
    void whatTheRunSkippedIsToldInOneWarning();
};

void TestRunWindow::theRunWindowGeneratesAndClosesItself()
{
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    ShopSession session(workspace.addShop(QStringLiteral("Teststube")));
    // RunGeneration gets a session whose tree was loaded from the shop's tree file; a failed load
    // stops the test here.
    QVERIFY(session.tree().LoadTree(session.shop().treeFile(), nullptr));
    const GenerationResult result =
        RunGeneration(session, QStringLiteral("Generiere Daten..."), Preview(), nullptr);
    QVERIFY2(result.success, qPrintable(result.error));
    QVERIFY(QFile::exists(session.shop().previewFolder() + QStringLiteral("/index.html")));
    // An untroubled run records no text at all in the scripted prompter, so any question or
    // warning fails here.
    QVERIFY(prompter.texts().isEmpty());
}

void TestRunWindow::cancellingAsksAndNoKeepsTheRunGoing()
{
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    // The one scripted answer is no, and the cancel question below receives it.
    prompter.answer(false);
    ShopSession session(workspace.addShop(QStringLiteral("Teststube")));
    RunWindow form(session, Preview());
    auto* cancel = form.findChild<QPushButton*>(QStringLiteral("CancelBtn"));
    auto* step = form.findChild<QLineEdit*>(QStringLiteral("KategorieEdit"));
    bool asked = false;
    // The step field changes its text while the run proceeds, so this handler runs mid-run; the
    // asked flag keeps it to the first change, or every later step would click cancel again.
    connect(step, &QLineEdit::textChanged, &form, [&] {
        if (asked)
            return;
        asked = true;
        test::SaveScreenshot(&form, QStringLiteral("generatorrun.png"));
        QVERIFY(form.running());
        QVERIFY(!form.close()); // a running window stays
        // The click raises the cancel question; answered no, the run continues.
        cancel->click();
    });
    // exec still ends Accepted because the run finished by itself once cancelling was declined.
    QCOMPARE(form.exec(), int(QDialog::Accepted));
    QCOMPARE(prompter.records().value(0).caption, QStringLiteral("Vorgang abbrechen"));
    // The comparison is exact, so the \r separators in the text must stay as they are.
    QCOMPARE(prompter.lastText(), QStringLiteral("Generierung soll abgebrochen werden!\r\rSind Sie sicher?"));
    QVERIFY2(form.result().success, qPrintable(form.result().error));
}

void TestRunWindow::aQuestionTheRunOutlivesClosesWithIt()
{
    TempWorkspace workspace;
    WidgetPrompter boxes;
    // While asking is in scope, questions go through boxes, so the cancel question is a live
    // QMessageBox child of the form that nothing answers.
    ScopedPrompter asking(boxes);
    ShopSession session(workspace.addShop(QStringLiteral("Teststube")));
    RunWindow form(session, Preview());
    auto* cancel = form.findChild<QPushButton*>(QStringLiteral("CancelBtn"));
    auto* step = form.findChild<QLineEdit*>(QStringLiteral("KategorieEdit"));
    bool clicked = false;
    bool questionShown = false;
    connect(step, &QLineEdit::textChanged, &form, [&] {
        if (clicked)
            return;
        clicked = true;
        // The click is queued rather than made directly, so this handler returns to the run before
        // the question opens its own event loop.
        QTimer::singleShot(0, cancel, &QPushButton::click);
        // Runs inside the question's own loop, while the run goes on without an answer.
        QTimer::singleShot(0, &form, [&] { questionShown = !form.findChildren<QMessageBox*>().isEmpty(); });
    });
    // A question left open would hold the test for ever: a late watchdog answers it and marks the fault.
    bool outlived = false;
    // Sixty seconds lies far past the run's length; a box still open then is closed with No and
    // outlived records the failure, so the test cannot hang.
    QTimer::singleShot(60000, &form, [&] {
        for (QMessageBox* question : form.findChildren<QMessageBox*>()) {
            outlived = true;
            question->done(QMessageBox::No);
        }
    });
    // Accepted with no box left means the run finished while its question was unanswered and took
    // the question with it, and this does not count as cancelled.
    QCOMPARE(form.exec(), int(QDialog::Accepted));
    QVERIFY(questionShown);
    QVERIFY(!outlived);
    QVERIFY(form.findChildren<QMessageBox*>().isEmpty());
    QVERIFY2(form.result().success, qPrintable(form.result().error));
    QVERIFY(!form.result().cancelled);
}

void TestRunWindow::whatTheRunSkippedIsToldInOneWarning()
{
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    ShopSession session(workspace.addShop(QStringLiteral("Teststube")));
    QVERIFY(session.tree().LoadTree(session.shop().treeFile(), nullptr));
    // Two link entries get file names that are not plain page names, one climbing up with ../ and
    // one absolute, so the run skips both pages.
    RunStatement(session.database(), QStringLiteral("update link set Link=? where kennung=?"),
                 {QStringLiteral("../boese.html"), 80});
    RunStatement(session.database(), QStringLiteral("update link set Link=? where kennung=?"),
                 {QStringLiteral("/etc/fehler.html"), 60});
    const GenerationResult result =
        RunGeneration(session, QStringLiteral("Generiere Daten..."), Preview(), nullptr);
    QVERIFY2(result.success, qPrintable(result.error));
    // One message per skipped page, two in all.
    QCOMPARE(result.messages.size(), 2);
    // The run went on and the window closed; then one warning names both skipped pages.
    QVERIFY(QFile::exists(session.shop().previewFolder() + QStringLiteral("/index.html")));
    QCOMPARE(prompter.records().size(), 1);
    const ScriptedPrompter::Record warning = prompter.records().first();
    QCOMPARE(warning.kind, QStringLiteral("warning"));
    // The single warning is the messages joined with \r\r, so it names both pages in the result's
    // order.
    QCOMPARE(warning.text, result.messages.join(QStringLiteral("\r\r")));
    QVERIFY(
        warning.text.contains(QStringLiteral("„../boese.html“ ist kein einfacher Dateiname einer Seite")));
    QVERIFY(
        warning.text.contains(QStringLiteral("„/etc/fehler.html“ ist kein einfacher Dateiname einer Seite")));
}

QTEST_MAIN(TestRunWindow)
#include "tst_runwindow.moc"
