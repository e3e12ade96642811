#include "core/appstate.h"
#include "core/prompter.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "db/shopstores.h"
#include "design/designfiles.h"
#include "design/shopsession.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

class TestShopSession : public QObject
{
    Q_OBJECT

private slots:
    void aWorkerReadsItsOwnCopyWhileTheWindowChangesTheShop();
    void aWorkerAsksThroughTheWindowsThread();
};

// The window's thread renames a category, saves the tree and links products while a worker reads the same
// shop through its own session: the worker sees the shop as it was when its copy was made, every time, and
// the window never waits for it.
void TestShopSession::aWorkerReadsItsOwnCopyWhileTheWindowChangesTheShop()
{
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    ShopSession window(workspace.demoShop());
    QVERIFY(window.tree().LoadTree(window.shop().treeFile(), nullptr));
    QVERIFY(LoadDesign(window));
    CategoryNode* category = window.tree().findById(QStringLiteral("3"));
    QVERIFY(category);
    const QString oldName = category->text;
    const int oldLinks =
        QueryValue(window.database(), QStringLiteral("select count(*) from zuordnung where kategorie_id=3"))
            .toInt();

    std::unique_ptr<ShopSession> copy = window.copyForWorker();
    QCOMPARE(copy->values().get(QStringLiteral("FontKurzbeschreibung")),
             window.values().get(QStringLiteral("FontKurzbeschreibung")));

    const QString windowConnection = window.database().connectionName();
    std::atomic_bool windowDone{false};
    QStringList seenNames;
    QList<int> seenLinks;
    QString workerError;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            const QString connection = copy->database().connectionName();
            do {
                seenNames << copy->tree().findById(QStringLiteral("3"))->text;
                // a read inside one transaction sees one state of the database
                Transaction snapshot(copy->database());
                seenLinks << QueryValue(copy->database(),
                                        QStringLiteral("select count(*) from zuordnung where kategorie_id=3"))
                                 .toInt();
            } while (!windowDone.load() || seenNames.size() < 20);
            if (connection == windowConnection)
                workerError = QStringLiteral("the worker used the window's connection");
        } catch (const std::exception& error) {
            workerError = QString::fromUtf8(error.what());
        }
        CloseShopDatabases();
    }));
    worker->start();

    QStringList products;
    for (QSqlQuery query = RunStatement(window.database(), QStringLiteral("select id from produkt"));
         query.next();)
        products << query.value(0).toString();
    ShopStores stores;
    stores.access.setShop(window.shop());
    for (int i = 0; i < 20; ++i) {
        window.tree().setNodeText(category, QStringLiteral("Tee Nr. %1").arg(i));
        QVERIFY(window.tree().SaveTree(window.shop().treeFile(), nullptr));
        QVERIFY(stores.links.LinkProduct(QStringLiteral("3"), products.at(i % products.size())));
    }
    const int newLinks =
        QueryValue(window.database(), QStringLiteral("select count(*) from zuordnung where kategorie_id=3"))
            .toInt();
    windowDone = true;
    QVERIFY(worker->wait(30000));

    QVERIFY2(workerError.isEmpty(), qPrintable(workerError));
    QCOMPARE(QSet<QString>(seenNames.cbegin(), seenNames.cend()), QSet<QString>{oldName});
    // the worker reads the database as it is: each count is a whole state between the first and the last
    QVERIFY(newLinks > oldLinks);
    QVERIFY(std::is_sorted(seenLinks.cbegin(), seenLinks.cend()));
    QVERIFY(seenLinks.first() >= oldLinks && seenLinks.last() <= newLinks);
    QCOMPARE(window.tree().findById(QStringLiteral("3"))->text, QStringLiteral("Tee Nr. 19"));
    QVERIFY(!FatalStop);
}

// A question asked in a worker thread reaches the prompter of the thread that owns the window and comes back
// with that answer.
void TestShopSession::aWorkerAsksThroughTheWindowsThread()
{
    ScriptedPrompter prompter;
    prompter.answer(true).answerText(QStringLiteral("Antwort"));
    QObject windowThreadContext;
    ThreadPrompter forwarding(prompter, &windowThreadContext);

    bool yes = false;
    std::optional<QString> text;
    Qt::HANDLE askedIn = nullptr;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        const ScopedPrompter mine(forwarding);
        askedIn = QThread::currentThreadId();
        yes = CurrentPrompter().askYesNo(QStringLiteral("Frage"), QStringLiteral("Weiter?"), false);
        text = CurrentPrompter().askText(QStringLiteral("Name"), QStringLiteral("Name:"), QString(), 10);
        CurrentPrompter().showMessage(MessageKind::Information, QStringLiteral("Info"),
                                      QStringLiteral("Fertig"));
    }));
    worker->start();
    QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), 10000);

    QVERIFY(askedIn != QThread::currentThreadId());
    QVERIFY(yes);
    QCOMPARE(text, std::optional<QString>(QStringLiteral("Antwort")));
    QCOMPARE(prompter.texts(),
             (QStringList{QStringLiteral("Weiter?"), QStringLiteral("Name:"), QStringLiteral("Fertig")}));
    // the worker's own thread never had the scripted prompter installed
    QVERIFY(&CurrentPrompter() == &prompter);
}

QTEST_GUILESS_MAIN(TestShopSession)
#include "tst_shopsession.moc"
