/*
 * Covers what happens from program start until a shop is open. That includes the start dialog's
 * choices and its quit question, and skipping the dialog when a shop came on the command line. It
 * also covers creating and importing shops, the shop selector's sorting and its recovery of shops
 * missing from the registry, the main window's caption, the report of a damaged database, the
 * handshake between two starts, and window restoring. Each test works in its own temporary
 * workspace, and most record questions through a ScriptedPrompter. ShopGivenOnCommandLine and
 * XDG_RUNTIME_DIR are process-wide and are restored at the end of the tests that set them.
 */
#include "core/appstate.h"
#include "core/files.h"
#include "core/shopregistry.h"
#include "core/stringlistcrypt.h"
#include "core/workspace.h"
#include "db/shoplifecycle.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/newshopdialog.h"
#include "ui/shell/screens.h"
#include "ui/shell/shopselectordialog.h"
#include "ui/shell/singleinstance.h"
#include "ui/shell/startdialog.h"
#include "ui/uiresources.h"
#include "ui/widgets/widgetprompter.h"

#include "support/modaldialogs.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // Loads the UI resources once, before any test builds a window.
    void initTestCase() { InitUiResources(); }
    void startDialogWithoutShops();
    void startDialogPrefersOpeningAShop();
    void cancellingAsksBeforeQuitting();
    void startDialogOpensDemoShop();
    void commandLineShopSkipsStartDialog();
    void newShopDialogFlows();
    void shopSelectorSortsAndPreselects();
    void shopSelectorTakesOrphanedShopsBack();
    void mainWindowCaption();
    void aBrokenDatabaseIsReportedOnceInGerman();
    void aSecondStartAsksOnlyTheProgramOfItsWorkspace();
    void restoringKeepsAMaximisedWindowMaximised();

private:
    // Finds a named child of type T and warns with its name when it is absent, so a renamed widget
    // shows up in the log before the null pointer is used.
    template <typename T> static T* child(QWidget* parent, const char* name)
    {
        T* found = parent->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qWarning("missing child %s", name);
        return found;
    }
};

void TestStartup::startDialogWithoutShops()
{
    TempWorkspace workspace;
    StartDialog form(workspace.registry());
    QCOMPARE(form.windowTitle(), QStringLiteral("www.velmora.de V2.11"));
    // With no shop registered, the demo choice is preset and opening a shop is disabled.
    QVERIFY(child<QRadioButton>(&form, "Radio_OpenDemo")->isChecked());
    QVERIFY(!child<QRadioButton>(&form, "Radio_OpenShop")->isEnabled());
    QCOMPARE(child<QPushButton>(&form, "OkBtn")->text(), QStringLiteral("&Wählen"));
}

void TestStartup::startDialogPrefersOpeningAShop()
{
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    // With one shop created, opening a shop becomes the preset choice.
    QVERIFY(CreateShop(workspace.registry(), QStringLiteral("Laden"), QString()).isValid());
    StartDialog form(workspace.registry());
    QVERIFY(child<QRadioButton>(&form, "Radio_OpenShop")->isChecked());
}

void TestStartup::cancellingAsksBeforeQuitting()
{
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    // Answers are used in order: the first quit question gets no, the second yes.
    prompter.answer(false).answer(true);
    StartDialog form(workspace.registry());
    form.show();
    form.reject();
    // Answered no, reject leaves the dialog shown.
    QVERIFY(form.isVisible());
    QCOMPARE(prompter.lastText(), QStringLiteral("Wollen Sie das Programm wirklich beenden?"));
    form.reject();
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));
}

void TestStartup::startDialogOpensDemoShop()
{
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    StartDialog form(workspace.registry());
    form.show();
    child<QPushButton>(&form, "OkBtn")->click();
    QCOMPARE(form.result(), int(QDialog::Accepted));
    // Choosing with the defaults picks the demo shop, whose db folder exists on disk afterwards.
    QCOMPARE(form.chosenShop().name, QStringLiteral("DemoShop"));
    QVERIFY(QFileInfo::exists(ShopsFolder() + QStringLiteral("/DemoShop/db")));
}

void TestStartup::commandLineShopSkipsStartDialog()
{
    TempWorkspace workspace;
    // The flag is global, so it is cleared at the end to keep later tests running without it.
    ShopGivenOnCommandLine = true;
    ShopLocation chosen = workspace.registry().location(QStringLiteral("DemoShop"));
    // With the flag set, RunStartDialog succeeds and leaves chosen as it was given.
    QVERIFY(RunStartDialog(workspace.registry(), chosen));
    QCOMPARE(chosen.name, QStringLiteral("DemoShop"));
    ShopGivenOnCommandLine = false;
}

void TestStartup::newShopDialogFlows()
{
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    {
        NewShopDialog form(workspace.registry());
        // Without shops, copying another shop is not offered and the demo data is the default.
        QVERIFY(!child<QRadioButton>(&form, "Radio_OtherShop")->isEnabled());
        QVERIFY(child<QRadioButton>(&form, "Radio_DemoShop")->isChecked());
        QVERIFY(!child<QToolButton>(&form, "ImportBtn")->isEnabled());
        form.show();
        // Accepting without a name keeps the form open and asks for one.
        form.accept();
        QVERIFY(form.isVisible());
        QCOMPARE(prompter.lastText(), QStringLiteral("Geben Sie einen Namen an!"));
        child<QLineEdit>(&form, "ShopNameEdit")->setText(QStringLiteral("demoshop"));
        form.accept();
        // Even with no shop registered, demoshop is refused as already existing.
        QCOMPARE(prompter.lastText(), QStringLiteral("Shop 'demoshop' existiert bereits!"));
        child<QLineEdit>(&form, "ShopNameEdit")->setText(QStringLiteral("Tee & Kaffee"));
        form.accept();
        QVERIFY(!form.isVisible());
        QCOMPARE(form.createdShop().name, QStringLiteral("Tee & Kaffee"));
    }
    {
        // The shop made by the first form now exists, so copying another shop is offered and
        // preset.
        NewShopDialog form(workspace.registry());
        QVERIFY(child<QRadioButton>(&form, "Radio_OtherShop")->isChecked());
        QVERIFY(child<QToolButton>(&form, "ImportBtn")->isEnabled());
        form.show();
        child<QLineEdit>(&form, "ShopNameEdit")->setText(QStringLiteral("Kopie"));
        form.accept();
        // Copying needs an import source, and without one the form refuses.
        QCOMPARE(prompter.lastText(), QStringLiteral("Wählen Sie einen zu importierenden Shop!"));
        test::WhenModal([](QWidget* selector) {
            QCOMPARE(selector->windowTitle(), QStringLiteral("Shop importieren"));
            selector->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        });
        // The selector's handler takes its preselected entry, the only shop, and that name fills
        // ImportnameEdit.
        child<QToolButton>(&form, "ImportBtn")->click();
        QCOMPARE(child<QLineEdit>(&form, "ImportnameEdit")->text(), QStringLiteral("Tee & Kaffee"));
        form.accept();
        QVERIFY(!form.isVisible());
        // Shops are listed in the order they were created, not alphabetically.
        QCOMPARE(workspace.registry().shops(),
                 (QStringList{QStringLiteral("Tee & Kaffee"), QStringLiteral("Kopie")}));
    }
}

void TestStartup::shopSelectorSortsAndPreselects()
{
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    for (const char* name : {"zebra", "Apfel", "mango"})
        QVERIFY(CreateShop(workspace.registry(), QString::fromLatin1(name), QString()).isValid());
    // The third argument names the shop to preselect.
    ShopSelectorDialog form(workspace.registry(), QStringLiteral("Shop öffnen"), QStringLiteral("mango"));
    auto* list = child<QListWidget>(&form, "ShopListBox");
    QCOMPARE(list->count(), 3);
    // The list is alphabetical whatever the creation order.
    QCOMPARE(list->item(0)->text(), QStringLiteral("Apfel"));
    QCOMPARE(list->item(2)->text(), QStringLiteral("zebra"));
    form.show();
    QCOMPARE(form.selectedShop(), QStringLiteral("mango"));
    list->clearSelection();
    // With nothing selected, OK is disabled.
    QVERIFY(!child<QPushButton>(&form, "OkBtn")->isEnabled());
}

void TestStartup::shopSelectorTakesOrphanedShopsBack()
{
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    for (const char* name : {"Eins", "Zwei"})
        QVERIFY(CreateShop(workspace.registry(), QString::fromLatin1(name), QString()).isValid());
    // Shop 2 loses its line, as after a registry restored from its backup.
    StringListCrypt::Save(ShopRegistryFile(), {QStringLiteral("1;Eins")});

    // Two name prompts are answered: eins is refused as existing, then Wieder da is taken.
    prompter.answerText(QStringLiteral("eins")).answerText(QStringLiteral("Wieder da"));
    test::WhenModal([](QWidget* selector) {
        auto* list = selector->findChild<QListWidget*>(QStringLiteral("ShopListBox"));
        QCOMPARE(list->count(), 2);
        // The shop without a registry line is offered as an extra entry after the registered one.
        QCOMPARE(list->item(1)->text(), QStringLiteral("Shop 2 ohne Eintrag (wieder aufnehmen)"));
        list->setCurrentRow(1);
        selector->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
    });
    QCOMPARE(SelectShop(workspace.registry(), QStringLiteral("Shop öffnen")), QStringLiteral("Wieder da"));
    QVERIFY(prompter.texts().contains(QStringLiteral("Shop 'eins' existiert bereits!")));
    // The recovered shop keeps number 2 under its new name.
    QCOMPARE(workspace.registry().location(QStringLiteral("Wieder da")).number, 2);
}

void TestStartup::mainWindowCaption()
{
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    const ShopLocation shop = CreateShop(workspace.registry(), QStringLiteral("Laden"), QString());
    MainWindow window(workspace.registry(), shop);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("www.velmora.de V2.11  [Laden]"));
    window.OpenShopInWindow(ShopLocation());
    QCOMPARE(window.windowTitle(), QStringLiteral("www.velmora.de V2.11"));
    AutoPublish = true; // no closing screen in a test
    window.close();
}

void TestStartup::aBrokenDatabaseIsReportedOnceInGerman()
{
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    const ShopLocation shop = CreateShop(workspace.registry(), QStringLiteral("Laden"), QString());
    // Overwriting the database file with plain text makes opening it fail.
    WriteTextFile(shop.dbFolder() + QStringLiteral("/shop.sqlite"), QStringLiteral("kein SQLite"));
    MainWindow window(workspace.registry(), shop);
    window.show();
    // FatalStop is set and exactly one error is recorded, in German, with the database details
    // after a blank line.
    QVERIFY(FatalStop);
    QCOMPARE(prompter.records().size(), 1);
    const QString text = prompter.records().first().text;
    QCOMPARE(prompter.records().first().kind, QStringLiteral("error"));
    QVERIFY2(text.startsWith(QStringLiteral("Datenbankfehler in ")) &&
                 text.contains(
                     QStringLiteral("Die Datei ist keine Datenbank oder sie ist beschädigt.\n\nDetails: ")),
             qPrintable(text));
}

void TestStartup::aSecondStartAsksOnlyTheProgramOfItsWorkspace()
{
    QTemporaryDir runtime; // a socket of its own, apart from a running program and other tests
    // The socket is placed by XDG_RUNTIME_DIR, so a fresh folder keeps this test's instance apart.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    TempWorkspace workspace;
    SingleInstance first(workspace.path());
    // The first instance listens before any second start asks it.
    first.Listen();
    StartDialog form(workspace.registry());
    form.showMinimized();
    QVERIFY(form.isMinimized());
    // another workspace has no program yet: that start runs its own
    QTemporaryDir other;
    QVERIFY(!SingleInstance(other.path()).AskRunningInstance());
    QVERIFY(form.isMinimized());
    // the same workspace, however the path is written, asks the first program
    QVERIFY(SingleInstance(workspace.path() + QStringLiteral("/shops/..")).AskRunningInstance());
    // Restoring happens through the event loop, so QTRY_VERIFY waits for it.
    QTRY_VERIFY(!form.isMinimized());
    qunsetenv("XDG_RUNTIME_DIR");
}

void TestStartup::restoringKeepsAMaximisedWindowMaximised()
{
    QMainWindow window;
    window.showMaximized();
    window.showMinimized();
    WidgetPrompter::RestoreApplication();
    // WindowActive is masked out because it depends on focus; the window must come back maximised,
    // not normal.
    QCOMPARE(window.windowState() & ~Qt::WindowActive, Qt::WindowMaximized);
    window.showMinimized();
    // BringToFront must restore a maximised window the same way RestoreApplication does.
    BringToFront();
    QCOMPARE(window.windowState() & ~Qt::WindowActive, Qt::WindowMaximized);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
