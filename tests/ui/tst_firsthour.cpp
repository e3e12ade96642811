// A new trader's first hour, offscreen: a new empty shop through the assistant, a category and a product
// with a picture, the shop's preview, and its first publication to a local FTP server whose web address does
// not answer yet.

#include "commands/publishnotes.h"
#include "core/workspace.h"
#include "db/categorytree.h"
#include "design/shopsession.h"
#include "publish/passwordstore.h"
#include "publish/publishsettings.h"
#include "publish/uploadmirror.h"
#include "support/modaldialogs.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"
#include "support/testservers.h"
#include "ui/shell/mainwindow.h"
#include "ui/uiresources.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTcpServer>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

/// Takes the addresses the program asks the desktop to open, instead of starting a browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Every address the program hands to QDesktopServices for http or https lands here in call
    // order, so the test can count the browser openings and check their hosts.
    QList<QUrl> opened;
public slots:
    // Reached by name through QDesktopServices::setUrlHandler, which needs it to be a slot taking
    // one const QUrl reference.
    void open(const QUrl& url) { opened << url; }
};

class TestFirstHour : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InitUiResources(); }
    // One long scenario instead of separate functions, because each step works on the shop and
    // session that the previous steps left behind.
    void aNewShopIsSetUpPreviewedAndPublished();
};

void TestFirstHour::aNewShopIsSetUpPreviewedAndPublished()
{
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    UrlCatcher browser;
    // Both schemes point at the catcher, so neither the preview nor the summary can start a real
    // browser. They are unset at the end so the handlers do not outlive the catcher on the stack.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    // The window starts on a workspace shop named "Teehaus". The shop made through the assistant
    // must replace it as the session's shop, and the name check after the action waits for that.
    MainWindow window(workspace.registry(), workspace.addShop(QStringLiteral("Teehaus")));
    window.show();
    // Actions are found by object name. A misspelt name gives null, and the trigger call on it
    // would crash.
    const auto action = [&](const char* name) { return window.findChild<QAction*>(QLatin1String(name)); };

    // "Neuen Shop anlegen", empty, then the assistant
    WhenModal([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("ShopNameEdit"))
            ->setText(QStringLiteral("Kräuterstube"));
        dialog->findChild<QRadioButton*>(QStringLiteral("Radio_EmptyShop"))->setChecked(true);
        // The assistant opens only from the name dialog's OK, so its handler has to be queued
        // here, before that click at the end of the outer handler.
        WhenModal([](QWidget* assistant) {
            QCOMPARE(assistant->windowTitle(), QStringLiteral("Neuer Shop „Kräuterstube“ einrichten"));
            const auto type = [assistant](const char* name, const QString& text) {
                assistant->findChild<QLineEdit*>(QLatin1String(name))->setText(text);
            };
            type("companyLineEdit", QStringLiteral("Kräuterstube Nord GmbH"));
            type("ownerLineEdit", QStringLiteral("Jana Nordmann"));
            type("streetLineEdit", QStringLiteral("Hafenweg 3"));
            type("postcodeLineEdit", QStringLiteral("24103"));
            type("townLineEdit", QStringLiteral("Kiel"));
            type("emailLineEdit", QStringLiteral("info@kraeuterstube.example"));
            type("phoneLineEdit", QStringLiteral("0431 1234"));
            type("vatIdLineEdit", QStringLiteral("DE123456789"));
            type("registerLineEdit", QStringLiteral("Amtsgericht Kiel, HRB 4711"));
            // The assistant, with all its fields, must fit the available screen height. The
            // screenshot taken right after shows it filled in.
            QVERIFY(assistant->height() <= assistant->screen()->availableGeometry().height());
            SaveScreenshot(assistant, QStringLiteral("shopassistant.png"));
            assistant->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        });
        dialog->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
    });
    // The handlers are queued before the trigger because the dialogs open while the action runs,
    // and control comes back only after they close.
    action("NewShop")->trigger();
    // Polled with QTRY because the session may switch to the new shop only once control is back in
    // the event loop.
    QTRY_COMPARE(window.session().shop().name, QStringLiteral("Kräuterstube"));
    // Creating a shop through the assistant must raise no message or question. On failure the
    // recorded texts are printed.
    QVERIFY2(prompter.records().isEmpty(), qPrintable(prompter.texts().join(u'\n')));

    // a category and a product with a picture from the shop's picture folder
    const QString pictures = window.session().shop().folder + QStringLiteral("/images");
    // A new shop may have no picture folder, so it is made first. The copy takes the name the
    // product's picture field will hold.
    QVERIFY(QDir().mkpath(pictures));
    QVERIFY(QFile::copy(ResourcesFolder() + QStringLiteral("/workspace/global/db/demoshop/images/t1001.jpg"),
                        pictures + QStringLiteral("/pfefferminze.jpg")));
    // Queued before the trigger: the category action asks for the name ("Kategoriename:") and
    // takes this answer.
    prompter.answerText(QStringLiteral("Kräutertee"));
    action("NewCategory")->trigger();
    QVERIFY(window.SelectedNode());
    QCOMPARE(window.SelectedNode()->text, QStringLiteral("Kräutertee"));
    WhenModal([&prompter](QWidget* editor) {
        const auto type = [editor](const char* name, const QString& text) {
            editor->findChild<QLineEdit*>(QLatin1String(name))->setText(text);
        };
        type("DBArtikelNr", QStringLiteral("K-100"));
        type("DBBezeichnung", QStringLiteral("Pfefferminze"));
        type("DBAbbildung", QStringLiteral("pfefferminze.jpg"));
        // The price dialog opens from NewPreisButton, so its handler is queued before that click.
        // It gives the product one order number with a price of 4.9.
        WhenModal([](QWidget* price) {
            price->findChild<QLineEdit*>(QStringLiteral("BestellNrEdit"))
                ->setText(QStringLiteral("K-100-50"));
            price->findChild<QDoubleSpinBox*>(QStringLiteral("PreisEdit"))->setValue(4.9);
            price->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        });
        editor->findChild<QPushButton*>(QStringLiteral("NewPreisButton"))->click();
        // "Aktuelle Änderungen übernehmen?"; the new product goes into the category without another question
        prompter.answer(Answer::Yes);
        editor->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
    });
    action("NewProductInCategory")->trigger();
    // Exactly one row in the grid: the new product.
    QCOMPARE(window.findChild<QTableView*>(QStringLiteral("Grid"))->model()->rowCount(), 1);
    // Two prompts so far, the category name and the save question. Later slices of the record list
    // start after them.
    const int onTheWay = int(prompter.records().size());
    QCOMPARE(prompter.texts(), (QStringList{QStringLiteral("Kategoriename:"),
                                            QStringLiteral("Aktuelle Änderungen übernehmen?")}));

    // the preview opens in the browser without a refusal
    action("PreviewShop")->trigger();
    // The preview must add no message; a refusal would show up as an extra record.
    QVERIFY2(prompter.records().size() == onTheWay, qPrintable(prompter.texts().join(u'\n')));
    QCOMPARE(browser.opened.size(), 1);
    // The preview is opened from the local host, not from the shop's web address.
    QCOMPARE(browser.opened.first().host(), QStringLiteral("127.0.0.1"));

    // the first publication: the domain is not live yet
    QTemporaryDir serverRoot;
    QVERIFY(QDir(serverRoot.path()).mkpath(QStringLiteral("shop")));
    FtpTestServer server;
    QVERIFY(server.start(serverRoot.path(), {}));
    // A free local port is taken and closed again before publishing. The shop address then points
    // at a port nothing listens on, which gives the "antwortet nicht" warning.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    PublishSettings settings = LoadPublishSettings(window.session().database());
    settings.shopUrl = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();
    settings.server = QStringLiteral("127.0.0.1");
    settings.port = QString::number(server.ftpPort());
    settings.remoteDir = QStringLiteral("shop");
    settings.user = FtpTestServer::user();
    // Even with only changed files on, a first publication must send every file, as the "N von N"
    // check below shows.
    QVERIFY(settings.onlyChanged); // on for a new shop
    SavePublishSettings(window.session().database(), settings);
    // The FTP password goes into the program folder's store under a key made from the shop folder.
    PasswordStore store(ProgramFolder());
    store.setPassword(ShopPasswordKey(window.session().shop().folder, store), FtpTestServer::password());

    // what the assistant could not fill is listed once before the run
    const QStringList findings = CheckBeforePublishing(window.session());
    QVERIFY2(!findings.join(u'\n').contains(QStringLiteral("Abbildung")), qPrintable(findings.join(u'\n')));
    // Any findings come as one question, answered Yes to go on. checks counts it so the slice
    // below can skip it.
    const int checks = findings.isEmpty() ? 0 : 1;
    if (checks)
        prompter.answer(true);
    prompter.answer(false); // the summary's "Shop im Browser öffnen?"
    action("PublishShop")->trigger();
    // Skips the earlier prompts and the check list. With two prompts before and one check, the
    // slice starts at the fourth record and must hold the warning and the summary.
    const QStringList texts = prompter.texts().mid(onTheWay + checks);
    QVERIFY2(texts.size() == 2, qPrintable(texts.join(u'\n')));
    QVERIFY2(texts.at(0).startsWith(
                 QStringLiteral("Die Internet-Adresse %1 antwortet nicht").arg(settings.shopUrl)),
             qPrintable(texts.at(0)));
    QVERIFY2(texts.at(1).startsWith(QStringLiteral("Der Shop ist veröffentlicht.")), qPrintable(texts.at(1)));
    // Every file of the export folder must have been sent. With ten exported files, the summary
    // has to read "Übertragen: 10 von 10 Dateien".
    const int files = int(ListFilesRecursive(window.session().shop().exportFolder()).size());
    QVERIFY(texts.at(1).contains(QStringLiteral("Übertragen: %1 von %1 Dateien").arg(files)));
    QVERIFY(QFile::exists(serverRoot.filePath(QStringLiteral("shop/index.html"))));
    const QStringList sent = ListFilesRecursive(serverRoot.filePath(QStringLiteral("shop")));
    // The product picture must reach the server, in whatever subfolder the export puts it.
    QVERIFY2(
        std::any_of(sent.cbegin(), sent.cend(),
                    [](const QString& file) { return file.endsWith(QStringLiteral("pfefferminze.jpg")); }),
        qPrintable(sent.join(u' ')));
    // asked on the whole way: the category's name, the product editor's save question, the check list, the
    // summary's question; the other message is the warning
    qInfo("messages and questions on the way: %d (%s)", int(prompter.records().size()),
          qPrintable(findings.join(QStringLiteral(" | "))));
    // the two questions as the desktop program shows them, for the documentation
    for (const auto& [record, name] : {std::pair{prompter.records().at(onTheWay), "publishcheck.png"},
                                       std::pair{prompter.records().last(), "publishsummary.png"}}) {
        // The prompt texts use carriage returns as line breaks, so they become newlines for the
        // message box.
        QMessageBox box(QMessageBox::Question, record.caption, QString(record.text).replace(u'\r', u'\n'),
                        QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
        box.show();
        SaveScreenshot(&box, QLatin1String(name));
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

QTEST_MAIN(TestFirstHour)
#include "tst_firsthour.moc"
