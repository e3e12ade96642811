// What every main window shares: F1 opens the guide on the window's own page, the "Hilfe" menu opens the
// guide and the online pages, and the big modal windows take the program to the task bar.
#include "commands/shopsetup.h"
#include "core/userguide.h"
#include "core/workspace.h"
#include "db/productsearch.h"
#include "db/shopstores.h"
#include "design/designfiles.h"
#include "design/shopsession.h"
#include "generator/generationrun.h"
#include "import/importfields.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"
#include "ui/design/pagedesigner.h"
#include "ui/editors/linkeditordialog.h"
#include "ui/editors/pictureconvertdialog.h"
#include "ui/editors/picturepooldialog.h"
#include "ui/editors/producteditordialog.h"
#include "ui/editors/searchresultdialog.h"
#include "ui/editors/shopsetupdialog.h"
#include "ui/generator/runwindow.h"
#include "ui/import/productimportdialog.h"
#include "ui/shell/mainwindow.h"
#include "ui/widgets/userguidekeys.h"

#include <QAction>
#include <QSettings>
#include <QtTest>

#include <functional>
#include <memory>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

namespace {

/// The shop "Teststube" from the demo shop, ready for any of its windows.
struct Fixture
{
    // Each step reads from what the one before it built: the session wraps the shop just added,
    // the tree and the design are loaded through that session, and the stores are pointed at the
    // same shop last, so the product editor rows see the same data.
    Fixture()
    {
        session = std::make_unique<ShopSession>(workspace.addShop(QStringLiteral("Teststube")));
        session->tree().LoadTree(session->shop().treeFile(), nullptr);
        LoadDesign(*session);
        stores.access.setShop(session->shop());
    }

    // Members are built in declaration order and destroyed in reverse, so the workspace exists
    // before the constructor body runs and outlives the session and stores that use its shop.
    TempWorkspace workspace;
    std::unique_ptr<ShopSession> session;
    ShopStores stores;
};

using WindowFactory = std::function<std::unique_ptr<QWidget>(Fixture&)>;

/// Takes the addresses the program asks to open, for as long as it lives.
struct OpenedAddresses
{
    // Installs an opener that records every address and returns answer instead of starting a
    // browser, and keeps the opener it replaced so the destructor can put it back for the next
    // test.
    OpenedAddresses()
        : previous(SetUrlOpener([this](const QUrl& address) {
              addresses.append(address);
              return answer;
          }))
    {
    }
    ~OpenedAddresses() { SetUrlOpener(previous); }

    QList<QUrl> addresses;
    // Set to false to make each open report failure, as if no browser could be started.
    bool answer = true;
    // Declared last, so addresses and answer are already initialised when the recording opener is
    // installed in this member's initialiser.
    UrlOpener previous;
};

} // namespace

// Qt test data columns and QFETCH need these metatype declarations to store the factory and the
// page enum.
Q_DECLARE_METATYPE(WindowFactory)
Q_DECLARE_METATYPE(velmora::GuidePage)

class TestWindowHelp : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a way of building a window from the fixture with the guide page that F1 in
    // that window must open.
    void f1OpensTheGuideOnTheWindowsPage_data()
    {
        QTest::addColumn<WindowFactory>("factory");
        QTest::addColumn<GuidePage>("page");
        QTest::newRow("F1 in the main window opens the page of the main window")
            << WindowFactory([](Fixture& f) -> std::unique_ptr<QWidget> {
                   return std::make_unique<MainWindow>(f.workspace.registry(), f.session->shop());
               })
            << GuidePage::MainWindow;
        QTest::newRow("F1 in the link editor opens the page of the links")
            << WindowFactory([](Fixture& f) -> std::unique_ptr<QWidget> {
                   return std::make_unique<LinkEditorDialog>(*f.session, QStringLiteral("Links bearbeiten"),
                                                             LinkKind::Impressum);
               })
            << GuidePage::Links;
        QTest::newRow("F1 in the set-up opens the page of the set-up")
            << WindowFactory([](Fixture& f) -> std::unique_ptr<QWidget> {
                   return std::make_unique<ShopSetupDialog>(*f.session, QStringLiteral("Einrichtung"),
                                                            SetupPage::Versand);
               })
            << GuidePage::Setup;
    }

    void f1OpensTheGuideOnTheWindowsPage()
    {
        // The window unique_ptr is declared after fixture and opened, so it is destroyed first,
        // while the session it was built from still exists.
        QFETCH(WindowFactory, factory);
        QFETCH(GuidePage, page);
        Fixture fixture;
        OpenedAddresses opened;
        const std::unique_ptr<QWidget> window = factory(fixture);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The key goes to the focused child if there is one, otherwise to the window, and exactly
        // one guide address may be recorded.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_F1);
        QCOMPARE(opened.addresses, QList<QUrl>{GuidePageUrl(page)});
    }

    // The settings are written and synced before the main window is constructed.
    void theHelpMenuOpensTheGuideAndTheOnlinePages()
    {
        Fixture fixture;
        OpenedAddresses opened;
        // the trader's settings file names another help page and leaves the homepage blank
        QSettings settings(SettingsFileName(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Hilfe/OnlineHilfe"),
                          QStringLiteral("https://hilfe.example.de/velmora/"));
        settings.setValue(QStringLiteral("Hilfe/Homepage"), QStringLiteral("  "));
        settings.sync();
        MainWindow window(fixture.workspace.registry(), fixture.session->shop());
        window.show();
        // The actions are found by object name and triggered in this order, which is the order the
        // expected list below must follow.
        for (const char* name : {"OpenGuide", "OpenOnlineHelp", "OpenHomepage"}) {
            QAction* action = window.findChild<QAction*>(QLatin1String(name));
            QVERIFY2(action->isEnabled(), name);
            action->trigger();
        }
        // A homepage of only spaces gives the default homepage address, while the filled online
        // help value is opened as written.
        QCOMPARE(opened.addresses, (QList<QUrl>{GuidePageUrl(GuidePage::Contents),
                                                QUrl(QStringLiteral("https://hilfe.example.de/velmora/")),
                                                QUrl(QStringLiteral("https://www.velmora.de/"))}));
    }

    // With answer false the open fails, so OpenGuidePage must show a message, caught by the
    // scripted prompter, naming the guide folder joined with the page's file name after a carriage
    // return.
    void aGuideNoBrowserShowsSaysWhereItIs()
    {
        Fixture fixture;
        ScriptedPrompter prompter;
        OpenedAddresses opened;
        opened.answer = false;
        OpenGuidePage(GuidePage::Publishing);
        QCOMPARE(prompter.texts(),
                 QStringList{
                     QStringLiteral("Es konnte kein Browser gestartet werden. Das Handbuch steht unter:\r") +
                     GuideFolder() + QStringLiteral("/veroeffentlichen.html")});
    }

    void theBigModalWindowsCanBeMinimised_data()
    {
        QTest::addColumn<WindowFactory>("factory");
        // Keeps each row to a name and a factory, since this test needs no second column.
        const auto row = [](const char* name, WindowFactory factory) { QTest::newRow(name) << factory; };
        row("the visual designer", [](Fixture& f) -> std::unique_ptr<QWidget> {
            return std::make_unique<PageDesigner>(*f.session, QStringLiteral("Design"));
        });
        row("the product editor", [](Fixture& f) -> std::unique_ptr<QWidget> {
            return std::make_unique<ProductEditorDialog>(*f.session, f.stores,
                                                         ProductEditorDialog::Start::Edit, 1, std::nullopt);
        });
        row("the run window", [](Fixture& f) -> std::unique_ptr<QWidget> {
            GenerationOptions options;
            options.previewOnly = true;
            return std::make_unique<RunWindow>(*f.session, options);
        });
        row("the picture pool", [](Fixture& f) -> std::unique_ptr<QWidget> {
            return std::make_unique<PicturePoolDialog>(*f.session, QStringLiteral("Grafikpool bearbeiten"));
        });
        row("the picture conversion", [](Fixture& f) -> std::unique_ptr<QWidget> {
            return std::make_unique<PictureConvertDialog>(
                *f.session, QStringLiteral("Produktbilder verkleinern..."), QString());
        });
        row("the import", [](Fixture& f) -> std::unique_ptr<QWidget> {
            return std::make_unique<ProductImportDialog>(*f.session, QStringLiteral("Produkt-Import"), 0,
                                                         QList<ImportField>());
        });
        row("the search result", [](Fixture&) -> std::unique_ptr<QWidget> {
            return std::make_unique<SearchResultDialog>(SearchChoice(), QList<SearchHit>());
        });
    }

    // Only the window flags are read, so the window is built but never shown or activated.
    void theBigModalWindowsCanBeMinimised()
    {
        QFETCH(WindowFactory, factory);
        Fixture fixture;
        const std::unique_ptr<QWidget> window = factory(fixture);
        QVERIFY(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    }
};

QTEST_MAIN(TestWindowHelp)
#include "tst_windowhelp.moc"
