/*
 * These tests cover the shop database layer: new shops and both templates, opening and upgrading
 * files of older schema versions, refusing files that are not current shop databases without
 * touching them, locking, per-thread connections, German error texts, quoted booleans, and
 * splitting SQL scripts. WriteOldShopFile builds a file of a given version by running the schema
 * steps up to that version and recording it in user_version. OpenShopDatabase then opens or
 * upgrades it. Handles returned by OpenShopDatabase are dropped in an inner block before
 * CloseShopDatabases is called, and each test closes its databases before it inspects the folder
 * or ends.
 */
#include "dbfixture.h"

#include "core/error.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/workspace.h"
#include "db/categorytree.h"
#include "support/scriptedprompter.h"

#include <QFile>
#include <QSignalSpy>
#include <QSqlError>

using namespace velmora;
using namespace velmora::test;

namespace {

/// Writes a shop database file into `folder` as the program of schema `version` left it, with the rows the
/// statements insert.
void WriteOldShopFile(const QString& folder, int version, const QStringList& statements)
{
    {
        // A named connection keeps this file apart from any connection the tests open through the
        // shop code.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
        db.setDatabaseName(ShopDatabaseFile(folder));
        QVERIFY(db.open());
        // The steps run in order from 1, so the file gets exactly the tables and columns that
        // schema version had.
        for (int step = 1; step <= version; ++step)
            RunSqlScript(db, SchemaStepSql(step));
        // user_version is what the tests read back to tell a file's version. Setting it here makes
        // the file look as the older program left it.
        RunStatement(db, QStringLiteral("PRAGMA user_version = %1").arg(version));
        for (const QString& statement : statements)
            RunStatement(db, statement);
        db.close();
    }
    // The QSqlDatabase handle ends with the block above, so no copy of the connection is still
    // alive when it is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("old"));
}

} // namespace

class TstShopDatabase : public QObject
{
    Q_OBJECT

private:
    // A file that cannot be opened reads as empty. Comparing the bytes before and after an open
    // therefore also holds when the open fails.
    static QByteArray ReadAll(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:

    // The shop name holds an umlaut and an ampersand. It has to appear unchanged both as the first
    // line of globals.dat and as the browser title in the database.
    void aNewEmptyShopIsTitledByItsNameAndSendsOnlyChanges()
    {
        TempWorkspace workspace;
        const ShopLocation shop = workspace.addShop(QStringLiteral("Kräuter & Co"), false);
        QVERIFY(ReadTextFile(shop.folder + QStringLiteral("/globals.dat"))
                    .startsWith(QStringLiteral("ShopTitel=Kräuter & Co\n")));
        ShopConnection connection(shop.dbFolder());
        QCOMPARE(
            QueryValue(connection.database(), QStringLiteral("select Browsertitel from shop")).toString(),
            QStringLiteral("Kräuter & Co"));
        QCOMPARE(QueryValue(connection.database(), QStringLiteral("select ftp_automatik from shop")).toInt(),
                 1);
    }

    // Both templates must be at ShopSchemaVersion(), with exactly one shop row and one indexer
    // row, a VAT row 0 named "Keine", and link rows of kinds 0 to 6 and 50, 60, 70 and 80.
    void seedingBuildsBothTemplatesAtTheCurrentVersion()
    {
        TempWorkspace workspace;
        QVERIFY(workspace.isValid());
        for (const QString& folder : {DemoShopTemplateFolder(), EmptyShopTemplateFolder()}) {
            ShopConnection connection(folder + QStringLiteral("/db"));
            QCOMPARE(QueryValue(connection.database(), QStringLiteral("PRAGMA user_version")).toInt(),
                     ShopSchemaVersion());
            QCOMPARE(QueryValue(connection.database(), QStringLiteral("select count(*) from shop")).toInt(),
                     1);
            QCOMPARE(
                QueryValue(connection.database(), QStringLiteral("select count(*) from indexer")).toInt(), 1);
            QCOMPARE(
                QueryValue(connection.database(), QStringLiteral("select Bezeichnung from ust where id=0"))
                    .toString(),
                QStringLiteral("Keine"));
            QSqlQuery kinds = RunStatement(
                connection.database(), QStringLiteral("select distinct kennung from link order by kennung"));
            QList<int> found;
            while (kinds.next())
                found << kinds.value(0).toInt();
            // "distinct" with "order by" yields each link kind once in ascending order, so the
            // list compares exactly.
            QCOMPARE(found, (QList<int>{0, 1, 2, 3, 4, 5, 6, 50, 60, 70, 80}));
        }
    }

    // The demo template's category tree and database must agree, and every picture named in the
    // database must load as an image from the template's images folder.
    void demoTemplateMatchesItsTreeAndPictures()
    {
        TempWorkspace workspace;
        const QString folder = DemoShopTemplateFolder();
        CategoryTree tree;
        QString error;
        QVERIFY2(tree.LoadTree(folder + QStringLiteral("/Tree.dat"), &error), qPrintable(error));
        QCOMPARE(tree.root()->text, QStringLiteral("Produkte"));
        QVERIFY(tree.categoriesNode()->children.size() >= 5);

        ShopConnection connection(folder + QStringLiteral("/db"));
        const QSqlDatabase db = connection.database();
        QVERIFY(QueryValue(db, QStringLiteral("select count(*) from produkt")).toInt() >= 30);
        int highestId = 0;
        // The indexer row must hold the largest id of any node in the tree.
        for (const CategoryNode* node : tree.allNodes())
            highestId = std::max(highestId, node->id().toInt());
        QCOMPARE(QueryValue(db, QStringLiteral("select id from indexer")).toInt(), highestId);

        // Every category a product is linked to must exist as a node of the tree.
        QSqlQuery links = RunStatement(db, QStringLiteral("select distinct kategorie_id from zuordnung"));
        while (links.next())
            QVERIFY2(tree.findById(links.value(0).toString()), qPrintable(links.value(0).toString()));
        // "union" lists each picture name once, whether it serves as a main picture or a detail
        // picture.
        QSqlQuery pictures = RunStatement(db, QStringLiteral("select Abbildung from produkt union select "
                                                             "Abbildung_Detail from produkt"));
        while (pictures.next()) {
            const QString picture = folder + QStringLiteral("/images/") + pictures.value(0).toString();
            QVERIFY2(QImage(picture).width() > 0, qPrintable(picture));
        }
    }

    // A version 1 file is upgraded in place to the current version and keeps its rows. The file as
    // it was before lies beside it as shop-version-1.sqlite.
    void anOlderFileIsUpgradedAndKeepsItsRows()
    {
        QTemporaryDir dir;
        WriteOldShopFile(dir.path(), 1,
                         {QStringLiteral("insert into link (kennung, Linktext) values (4, 'Start')")});
        const QString copy = dir.filePath(QStringLiteral("shop-version-1.sqlite"));
        // The copy's path is built from the file name and the old version. It is checked before
        // the open, so it is known for reading the copy afterwards.
        QCOMPARE(OldVersionCopyFile(ShopDatabaseFile(dir.path()), 1), copy);

        {
            // The handle lives only in this block, so it is released before CloseShopDatabases.
            const QSqlDatabase db = OpenShopDatabase(dir.path());
            QCOMPARE(QueryValue(db, QStringLiteral("PRAGMA user_version")).toInt(), ShopSchemaVersion());
            // NoHinweise did not exist at version 1. Finding the row by NoHinweise=false shows the
            // upgrade gave the old row false.
            QCOMPARE(
                QueryValue(db, QStringLiteral("select Linktext from link where NoHinweise=false")).toString(),
                QStringLiteral("Start"));
        }
        CloseShopDatabases();

        // The file as the older program left it lies beside, for going back to that program.
        {
            QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copy"));
            old.setDatabaseName(copy);
            QVERIFY(old.open());
            QCOMPARE(QueryValue(old, QStringLiteral("PRAGMA user_version")).toInt(), 1);
            QCOMPARE(QueryValue(old, QStringLiteral("select Linktext from link")).toString(),
                     QStringLiteral("Start"));
            old.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("copy"));

        // A file at the current version is opened without a copy.
        QVERIFY(QFile::remove(copy));
        // The file is now at the current version, so this open must not write another copy.
        OpenShopDatabase(dir.path());
        CloseShopDatabases();
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.sqlite")}),
                 QStringList{QStringLiteral("shop.sqlite")});
    }

    // A product stored before goods had a base price keeps its row and reads as sold by the piece.
    void aProductOfAVersion3FileKeepsItsRowAndGetsNoContent()
    {
        // A version 3 file predates the base price columns. After the upgrade the product's base
        // quantity reads 0 and its unit reads empty, and the price row is still there.
        QTemporaryDir dir;
        WriteOldShopFile(dir.path(), 3,
                         {QStringLiteral("insert into produkt (id, ArtikelNr, Produktbezeichnung) "
                                         "values (7, 'T-1', 'Assam')"),
                          QStringLiteral("insert into preis (Produkt_Id, BestellNr, Betrag) "
                                         "values (7, 'T-1-100', 6.9)")});

        {
            const QSqlDatabase db = OpenShopDatabase(dir.path());
            QCOMPARE(QueryValue(db, QStringLiteral("PRAGMA user_version")).toInt(), ShopSchemaVersion());
            QSqlQuery row = RunStatement(db, QStringLiteral("select Produktbezeichnung, grundpreis_menge, "
                                                            "grundpreis_einheit from produkt where id=7"));
            QVERIFY(row.next());
            QCOMPARE(row.value(0).toString(), QStringLiteral("Assam"));
            QCOMPARE(row.value(1).toDouble(), 0.0);
            QCOMPARE(row.value(2).toString(), QString());
            QCOMPARE(
                QueryValue(db, QStringLiteral("select BestellNr from preis where Produkt_Id=7")).toString(),
                QStringLiteral("T-1-100"));
        }
        CloseShopDatabases();
    }

    // Price rows stored before rows had their own content keep their rows and use the product's content.
    void aPriceRowOfAVersion4FileKeepsItsRowAndGetsNoContentOfItsOwn()
    {
        // At version 4 the base price was kept only on the product. After the upgrade the price
        // row's own base quantity reads 0, and the product keeps its 100.
        QTemporaryDir dir;
        WriteOldShopFile(dir.path(), 4,
                         {QStringLiteral("insert into produkt (id, ArtikelNr, Produktbezeichnung, "
                                         "grundpreis_menge, grundpreis_einheit) "
                                         "values (7, 'T-1', 'Assam', 100, 'g')"),
                          QStringLiteral("insert into preis (Produkt_Id, BestellNr, Betrag) "
                                         "values (7, 'T-1-100', 6.9)")});

        {
            const QSqlDatabase db = OpenShopDatabase(dir.path());
            QCOMPARE(QueryValue(db, QStringLiteral("PRAGMA user_version")).toInt(), ShopSchemaVersion());
            QSqlQuery row = RunStatement(db, QStringLiteral("select BestellNr, Betrag, grundpreis_menge "
                                                            "from preis where Produkt_Id=7"));
            QVERIFY(row.next());
            QCOMPARE(row.value(0).toString(), QStringLiteral("T-1-100"));
            QCOMPARE(row.value(1).toDouble(), 6.9);
            QCOMPARE(row.value(2).toDouble(), 0.0);
            QCOMPARE(
                QueryValue(db, QStringLiteral("select grundpreis_menge from produkt where id=7")).toDouble(),
                100.0);
        }
        CloseShopDatabases();
    }

    // Products stored before loose goods were told apart are packaged goods, priced per 1 kg or 1 l; before
    // delivery times they have none of their own, and neither has the shop.
    void aProductOfAVersion5FileIsPackagedGoodsWithoutADeliveryTime()
    {
        // Besides the product, a shop row is inserted so that the shop's new delivery time column
        // can be checked as well.
        QTemporaryDir dir;
        WriteOldShopFile(dir.path(), 5,
                         {QStringLiteral("insert into produkt (id, ArtikelNr, Produktbezeichnung, "
                                         "grundpreis_menge, grundpreis_einheit) "
                                         "values (7, 'T-1', 'Assam', 100, 'g')"),
                          QStringLiteral("insert into shop (id, Browsertitel) values (1, 'Teeladen')")});
        {
            const QSqlDatabase db = OpenShopDatabase(dir.path());
            QCOMPARE(QueryValue(db, QStringLiteral("PRAGMA user_version")).toInt(), ShopSchemaVersion());
            QCOMPARE(QueryValue(db, QStringLiteral("select lose_ware from produkt where id=7")).toInt(), 0);
            QCOMPARE(QueryValue(db, QStringLiteral("select lieferzeit from produkt where id=7")).toString(),
                     QString());
            QCOMPARE(QueryValue(db, QStringLiteral("select Lieferzeit from shop where id=1")).toString(),
                     QString());
            // The upgrade keeps the unit as it was, "g".
            QCOMPARE(QueryValue(db, QStringLiteral("select grundpreis_einheit from produkt where id=7"))
                         .toString(),
                     QStringLiteral("g"));
        }
        CloseShopDatabases();
    }

    // Price rows stored before GTINs have none; an empty text, not NULL, so that readers need no special
    // case.
    void aPriceRowOfAVersion7FileHasAnEmptyGtin()
    {
        QTemporaryDir dir;
        WriteOldShopFile(dir.path(), 7,
                         {QStringLiteral("insert into produkt (id, ArtikelNr, Produktbezeichnung) "
                                         "values (7, 'T-1', 'Assam')"),
                          QStringLiteral("insert into preis (Produkt_Id, BestellNr, Betrag) "
                                         "values (7, 'T-1-100', 6.9)")});
        {
            const QSqlDatabase db = OpenShopDatabase(dir.path());
            QCOMPARE(QueryValue(db, QStringLiteral("PRAGMA user_version")).toInt(), ShopSchemaVersion());
            // In SQL, NULL = '' is not true, so a count of 1 here shows the GTIN holds an empty
            // text.
            QCOMPARE(QueryValue(db, QStringLiteral("select count(*) from preis where gtin = ''")).toInt(), 1);
            QCOMPARE(QueryValue(db, QStringLiteral("select Betrag from preis where BestellNr='T-1-100'"))
                         .toDouble(),
                     6.9);
        }
        CloseShopDatabases();
    }

    // Column "expected" is a part of the error message. The content "newer" is a marker that the
    // test function turns into a real database at a higher version, rather than bytes written to
    // the file.
    void aFileThatIsNoCurrentShopDatabaseIsRefusedUntouched_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a text file is not a database")
            << QByteArray("ArtikelNr;Bezeichnung\n1;Tee\n")
            << QStringLiteral("Die Datei ist keine Datenbank oder sie ist beschädigt.\n\nDetails: file is "
                              "not a database");
        QTest::newRow("an empty file holds no shop tables")
            << QByteArray() << QStringLiteral("keine Shop-Datenbank");
        QTest::newRow("a file from a newer version")
            << QByteArray("newer") << QStringLiteral("neueren Programmversion");
    }

    void aFileThatIsNoCurrentShopDatabaseIsRefusedUntouched()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString file = ShopDatabaseFile(dir.path());
        // A valid current shop file is created, and only its user_version is raised past
        // ShopSchemaVersion().
        if (content == "newer") {
            CreateShopDatabase(file, EmptyShopRowsSql());
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            RunStatement(db, QStringLiteral("PRAGMA user_version = 99"));
            db.close();
            // The handle is cleared before removeDatabase so that no copy of the connection is
            // still in use.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("newer"));
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // The bytes are taken before the open, so any change made by a refused open shows up
        // below.
        const QByteArray before = ReadAll(file);
        try {
            OpenShopDatabase(dir.path());
            // Reaching this line means OpenShopDatabase returned normally for a file it should
            // have refused.
            QFAIL("the file was accepted");
        } catch (const VelmoraError& error) {
            QVERIFY2(error.message().contains(expected), qPrintable(error.message()));
        }
        // The databases are closed even after the exception, so nothing still holds the file when
        // it is read again.
        CloseShopDatabases();
        QCOMPARE(ReadAll(file), before);
        // Only the database file is left, so a refused file also gets no old-version copy.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QLatin1String(ShopDatabaseFileName)});
    }

    // Opening a folder without a shop file must throw, and must not leave a new empty file behind,
    // even though SQLite would normally create a missing file.
    void aMissingFileIsNotCreated()
    {
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(VelmoraError, OpenShopDatabase(dir.path()));
        QVERIFY(!QFile::exists(ShopDatabaseFile(dir.path())));
        CloseShopDatabases();
    }

    void aLockedShopTakesTheFatalPathOnce()
    {
        DemoShopFixture shop;
        ScriptedPrompter prompter;
        QSignalSpy fatal(&shop.stores->access, &ShopAccess::fatalError);
        const QString dbFolder = shop.shopFolder + QStringLiteral("/db");
        // A second connection of its own starts an exclusive transaction and writes inside it, so
        // the file stays locked against the shop's connections until the ROLLBACK at the end.
        ShopConnection other(dbFolder);
        RunStatement(other.database(), QStringLiteral("BEGIN EXCLUSIVE"));
        RunStatement(other.database(), QStringLiteral("update shop set design='x'"));
        // The shop's own connections are closed, so its next access has to open the file again
        // while the lock is held.
        shop.stores->access.CloseAll();

        // The shop's data access reports once and shows nothing itself: its owner decides what follows.
        QVERIFY(!shop.stores->clipboard.HasCutProducts());
        // The failed access must set FatalStop and emit fatalError exactly once, and the prompter
        // shows no message.
        QVERIFY(FatalStop);
        QCOMPARE(fatal.size(), 1);
        // The first argument of the first emitted signal is the error text.
        const QString error = fatal.first().first().toString();
        QVERIFY2(error.contains(QStringLiteral("anderen Programm")), qPrintable(error));
        QVERIFY(prompter.records().isEmpty());

        // after the fatal error nothing is opened or reported again
        QVERIFY(!shop.stores->links.LinkProduct(QStringLiteral("2"), QStringLiteral("1")));
        QCOMPARE(fatal.size(), 1);
        // Releasing the lock lets the fixture close and remove the shop afterwards.
        RunStatement(other.database(), QStringLiteral("ROLLBACK"));
    }

    // A worker thread opens its own ShopConnection. It reads the same product count, under a
    // different connection name, and that connection is gone once the thread has finished.
    void aWorkerThreadReadsThroughItsOwnConnection()
    {
        DemoShopFixture shop;
        const QString dbFolder = shop.shopFolder + QStringLiteral("/db");
        const QString mainConnection = shop.db().connectionName();
        QString workerConnection;
        int workerCount = 0;
        // The lambda writes into locals by reference. They are read only after wait() has returned
        // true within ten seconds.
        std::unique_ptr<QThread> worker(QThread::create([&] {
            ShopConnection connection(dbFolder);
            workerConnection = connection.database().connectionName();
            workerCount =
                QueryValue(connection.database(), QStringLiteral("select count(*) from produkt")).toInt();
        }));
        worker->start();
        QVERIFY(worker->wait(10000));
        QCOMPARE(workerCount, shop.count(QStringLiteral("select count(*) from produkt")));
        QVERIFY(!workerConnection.isEmpty() && workerConnection != mainConnection);
        // After the thread has finished, Qt no longer knows the worker's connection name.
        QVERIFY(!QSqlDatabase::contains(workerConnection));
    }

    // The German text is chosen by the SQLite result code: 5, 26, 11, 8, 13 and 1 are SQLite's
    // codes for busy, not a database, corrupt, read-only, full and a general error. 2067 is
    // SQLite's extended code for a failed unique constraint, whose primary code is 19. With no
    // code at all, the engine text "database is locked" still selects the lock message.
    void engineErrorsReadInGermanWithTheirDetail_data()
    {
        QTest::addColumn<QString>("engineText");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a locked file") << "database is locked"
                                       << "5"
                                       << "Die Datenbank wird von einem anderen Programm benutzt.";
        QTest::newRow("a file that is no database")
            << "file is not a database"
            << "26"
            << "Die Datei ist keine Datenbank oder sie ist beschädigt.";
        QTest::newRow("a damaged file") << "database disk image is malformed"
                                        << "11"
                                        << "Die Datenbank ist beschädigt.";
        QTest::newRow("a file without write rights") << "attempt to write a readonly database"
                                                     << "8"
                                                     << "Die Datenbank ist schreibgeschützt.";
        QTest::newRow("a full disk") << "database or disk is full"
                                     << "13"
                                     << "Der Datenträger ist voll.";
        QTest::newRow("a duplicate key by its extended code")
            << "UNIQUE constraint failed: produkt.ArtikelNr"
            << "2067"
            << "Indexfehler: Der Datensatz ist schon eingetragen.";
        QTest::newRow("an engine text without a code")
            << "database is locked"
            << ""
            << "Die Datenbank wird von einem anderen Programm benutzt.";
        QTest::newRow("anything else") << "no such column: x"
                                       << "1"
                                       << "Die Datenbank meldet einen Fehler.";
    }

    void engineErrorsReadInGermanWithTheirDetail()
    {
        QFETCH(QString, engineText);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        // QSqlError takes the driver text first and the database text second. Only the database
        // text, the engine's own, appears after "Details:".
        const QSqlError error(QStringLiteral("Unable to fetch row"), engineText, QSqlError::StatementError,
                              code);
        QCOMPARE(DatabaseErrorText(error), expected + QStringLiteral("\n\nDetails: ") + engineText);
    }

    // Saving an article number that already exists must fail with an index error. That is not
    // fatal, and the record is left with id 0.
    void aDuplicateArticleNumberIsAnIndexError()
    {
        DemoShopFixture shop;
        ProductRecord product;
        product.ArtikelNr = QStringLiteral("T-1001");
        QString error;
        QVERIFY(!shop.stores->products.SaveProduct(product, &error));
        QVERIFY2(error.startsWith(QStringLiteral("Indexfehler")), qPrintable(error));
        QCOMPARE(UserErrorText(error), QStringLiteral("Datensatz ist schon eingetragen!"));
        QVERIFY(!FatalStop);
        QCOMPARE(product.id, 0);
    }

    // Quoted 'true' and 'false' in comparisons and assignments must act like the boolean keywords,
    // in any letter case. A quoted true that is part of a longer text, or that is compared with
    // nothing, stays text.
    void quotedBooleansWorkLikeTheKeywords_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        QTest::newRow("offered credit cards compared with a quoted true")
            << QString() << "select count(*) from kreditkarte where kreditkarte_sichtbar='true'"
            << "2";
        QTest::newRow("foreign shipping compared with <> and an upper-case 'TRUE'")
            << QString() << "select count(*) from versand where inland <> 'TRUE'"
            << "2";
        // The update's where clause uses a quoted 'true'. The check uses the keyword, so both have
        // to pick the same two domestic rows.
        QTest::newRow("the rewrite marker set on the domestic rows only")
            << "update versand set spezial=-1 where id>0 and inland='true'"
            << "select count(*) from versand where spezial=-1 and inland=true"
            << "2";
        QTest::newRow("a quoted false assigned is stored as the flag")
            << "update kreditkarte set kreditkarte_sichtbar='false' where id=1"
            << "select count(*) from kreditkarte where kreditkarte_sichtbar=false"
            << "3";
        // Doubled single quotes inside the literal stand for one quote each, so the result is the
        // text sichtbar='true'.
        QTest::newRow("a true inside a longer text stays text") << QString() << "select 'sichtbar=''true'''"
                                                                << "sichtbar='true'";
        QTest::newRow("a quoted true that is no comparison stays text") << QString() << "select 'true'"
                                                                        << "true";
    }

    void quotedBooleansWorkLikeTheKeywords()
    {
        QFETCH(QString, change);
        QFETCH(QString, query);
        QFETCH(QString, expected);
        DemoShopFixture shop;
        if (!change.isEmpty())
            RunStatement(shop.db(), change);
        QCOMPARE(QueryValue(shop.db(), query).toString(), expected);
    }

    // A semicolon ends a statement only outside single quotes, double quotes and comments. A "--"
    // inside a string starts no comment. The comment line, blank lines and the trailing semicolons
    // do not appear in the result.
    void sqlTextIsSplitOutsideQuotesAndComments()
    {
        const QStringList statements = SplitSqlStatements(
            QStringLiteral("-- a comment; with a semicolon\ninsert into t values ('a;b', \"c;d\");\n\n"
                           "insert into t values ('it''s -- no comment');"));
        QCOMPARE(statements, (QStringList{QStringLiteral("insert into t values ('a;b', \"c;d\")"),
                                          QStringLiteral("insert into t values ('it''s -- no comment')")}));
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TstShopDatabase)
#include "tst_shopdatabase.moc"
