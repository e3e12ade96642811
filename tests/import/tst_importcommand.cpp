// velmora-cli import as a user runs it: statistics on stdout, exit status by outcome.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Runs the real command-line program as a child process against one workspace inside m_dir. The
// slots build on each other's state: the product count goes 2, 4, 4, 5, 6, and QtTest runs slots
// in declaration order, so reordering or removing a slot changes the later expectations.
class TstImportCommand : public QObject
{
    Q_OBJECT

private slots:
    // Creates the empty shop Laden once. Every later import and product count uses it.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(cli({QStringLiteral("shop"), QStringLiteral("create"), QStringLiteral("Laden"),
                      QStringLiteral("--empty")})
                     .status,
                 0);
    }

    void aGoodFileIsImportedAndCounted()
    {
        const Result r = import("Nr;Name;Preis\nA-1;Tasse;2,50\nA-2;Kanne;19,90\n",
                                {QStringLiteral("--start-line"), QStringLiteral("2")});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("Import-Statistik\n\nDatensatzanzahl:  \t2\nDavon importiert: \t2\n"));
        QCOMPARE(productCount(), 2);
    }

    void aRowErrorEndsWithoutYesAndIsLeftOutWithIt()
    {
        // The second row has no article number. Without --yes the run stops with status 1 and the
        // shop keeps its two products. With --yes the bad row is left out and the other two rows
        // are imported, which makes four.
        const QByteArray csv = "B-1;Teller;3\n;Ohne Nummer;4\nB-3;Schale;5\n";
        Result r = import(csv);
        QCOMPARE(r.status, 1);
        QVERIFY2(
            r.err.contains(QStringLiteral("Erwartetes Datenfeld 'ArtikelNr / BestellNr' nicht gefunden!")),
            qPrintable(r.err));
        QVERIFY(r.err.contains(QStringLiteral("Der Import wurde abgebrochen, der Shop ist unverändert.")));
        QCOMPARE(productCount(), 2);

        r = import(csv, {QStringLiteral("--yes")});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.contains(QStringLiteral("Davon importiert: \t2")));
        QCOMPARE(productCount(), 4);
    }

    void wrongOptionsAreRefusedBeforeAnythingIsRead()
    {
        // None of these three runs changes the shop. They use an unknown field name, a
        // two-character separator, and comma-separated text read without --separator, which yields
        // one column.
        Result r =
            import("C-1;Becher;1\n", {QStringLiteral("--fields"), QStringLiteral("ArtikelNr,Preisliste")});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains(QStringLiteral("Unbekanntes Datenfeld 'Preisliste'!")));
        r = import("C-1;Becher;1\n", {QStringLiteral("--separator"), QStringLiteral(";;")});
        QCOMPARE(r.status, 1);
        r = import("C-1,Becher,1\n");
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains(QStringLiteral("Die Importdatei hat nur eine Spalte!")));
        QCOMPARE(productCount(), 4);
    }

    // With every question answered beforehand, nobody sees a header line turn into a product.
    void aHeaderLineIsRefusedWhenNoStartLineIsGiven()
    {
        // The header is recognized even with lowercase letters, odd capitals and surrounding
        // spaces. Without a start line the run refuses it even under --yes.
        const QByteArray csv = "artikelnr; Produktbezeichnung ;BETRAG\nD-1;Dose;4\n";
        Result r = import(csv, {QStringLiteral("--yes")});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QStringLiteral("enthält die Feldnamen und würde als Produkt importiert")),
                 qPrintable(r.err));
        QVERIFY(r.err.contains(QStringLiteral("--start-line 2")));
        QCOMPARE(productCount(), 4);

        // A first line that merely starts like the names is a product.
        r = import("ArtikelNr;Deckel;1\n", {QStringLiteral("--yes")});
        QCOMPARE(r.status, 0);
        QCOMPARE(productCount(), 5);

        // A start line given on purpose is the user's word.
        r = import(csv, {QStringLiteral("--yes"), QStringLiteral("--start-line"), QStringLiteral("2")});
        QCOMPARE(r.status, 0);
        QCOMPARE(productCount(), 6);
    }

    // What the export writes, the import of the same workspace reads back from line 2.
    void anExportReadsBackIntoAnotherShop()
    {
        Result r = cli({QStringLiteral("export"), QStringLiteral("--shop"), QStringLiteral("Laden"),
                        QStringLiteral("--file"), QStringLiteral("laden.csv"), QStringLiteral("--separator"),
                        QStringLiteral("tab"), QStringLiteral("--encoding"), QStringLiteral("windows-1252")});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.startsWith(QStringLiteral("Export-Statistik\n\nProdukte:  \t6\n")), qPrintable(r.out));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("laden.csv"))));
        QCOMPARE(cli({QStringLiteral("shop"), QStringLiteral("create"), QStringLiteral("Kopie"),
                      QStringLiteral("--empty")})
                     .status,
                 0);
        r = cli({QStringLiteral("import"), QStringLiteral("--shop"), QStringLiteral("Kopie"),
                 QStringLiteral("--file"), QStringLiteral("laden.csv"), QStringLiteral("--separator"),
                 QStringLiteral("tab"), QStringLiteral("--start-line"), QStringLiteral("2"),
                 QStringLiteral("--yes")});
        QCOMPARE(r.status, 0);
        QCOMPARE(productCount(QStringLiteral("Kopie")), 6);

        r = cli({QStringLiteral("export"), QStringLiteral("--shop"), QStringLiteral("Laden"),
                 QStringLiteral("--file"), QStringLiteral("x.csv"), QStringLiteral("--encoding"),
                 QStringLiteral("latin1")});
        // An unknown encoding name gives exit status 2, not the status 1 the import failures above
        // give.
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(QStringLiteral("Unbekannte Kodierung 'latin1'!")), qPrintable(r.err));
    }

private:
    struct Result
    {
        int status;
        QString out;
        QString err;
    };

    // Every run gets --workspace pointing at ws under m_dir and runs in m_dir, so relative --file
    // names resolve there. A run that does not finish within 60 seconds comes back as status -1
    // with empty output.
    Result cli(const QStringList& arguments)
    {
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral(VELMORA_CLI_PATH),
                      QStringList{QStringLiteral("--workspace"), m_dir.filePath(QStringLiteral("ws"))} +
                          arguments);
        if (!process.waitForFinished(60000))
            return {-1, {}, {}};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // The file name is relative: it belongs to the caller's folder, not to the workspace.
    Result import(const QByteArray& csv, const QStringList& more = {})
    {
        QFile file(m_dir.filePath(QStringLiteral("liste.csv")));
        // A failed open or a short write gives status -1, which every status check then rejects.
        if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size())
            return {-1, {}, {}};
        file.close();
        QStringList arguments{QStringLiteral("import"), QStringLiteral("--shop"), QStringLiteral("Laden"),
                              QStringLiteral("--file"), QStringLiteral("liste.csv")};
        // Adds the three-column field list unless the caller gives its own --fields. The caller's
        // options are appended after it.
        if (!more.contains(QStringLiteral("--fields")))
            arguments << QStringLiteral("--fields") << QStringLiteral("ArtikelNr,Produktbezeichnung,Betrag");
        return cli(arguments + more);
    }

    int productCount(const QString& shop = QStringLiteral("Laden"))
    {
        const Result r = cli({QStringLiteral("products"), QStringLiteral("--shop"), shop});
        // Takes the second space-separated word of the first output line. Output that cannot be
        // parsed reads as 0.
        const QString first = r.out.section(u'\n', 0, 0);
        return first.section(u' ', 1, 1).toInt();
    }

    // One temporary folder for the whole run, holding the workspace and the CSV files.
    // initTestCase checks that it is valid.
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TstImportCommand)
#include "tst_importcommand.moc"
