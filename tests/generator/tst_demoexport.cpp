/*
 * Tests the shop generator's export. Each test builds a workspace, loads the category tree and
 * generates the shop, then checks the output: byte-for-byte against golden copies for each design,
 * for unfilled placeholders in every listed design, for the same result on one thread and on four,
 * and for a clean cancel that reports every callback on the calling thread. DemoExport owns the
 * workspace and session and can add synthetic product rows before generating. FilesBelow, Bytes,
 * Differences and FirstDifferentLine compare two folders by relative path and content. Setting
 * VELMORA_UPDATE_GOLDEN makes the golden test rewrite the golden copies instead of comparing
 * against them.
 */
#include "core/files.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "design/designfiles.h"
#include "design/shopsession.h"
#include "design/templatelookup.h"
#include "generator/generationrun.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

namespace {

// The one shop name used everywhere: it both creates the shop in a TempWorkspace and looks it up
// again through shop() and addShop().
const QString ShopName = QStringLiteral("Teststube");

/// The golden copy of the demo shop's whole export in a design. VELMORA_UPDATE_GOLDEN=1 writes it anew.
QString GoldenFolder(const QString& name)
{
    // The fixtures root comes from VELMORA_FIXTURES, with one subfolder per golden key, such as
    // "standard" or "klar".
    return qEnvironmentVariable("VELMORA_FIXTURES") + QStringLiteral("/generator/demoexport/") + name;
}

/// Every file below `folder`, relative to it, sorted.
QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    const QDir base(folder);
    // Hidden files are listed too, so a dotfile in the export counts like any other file.
    // Subdirectories are walked recursively, and paths are made relative to `folder`.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << base.relativeFilePath(it.next());
    // Sorting makes the list independent of the directory iteration order, so it can be compared
    // with QCOMPARE against another folder or against the sorted result.files.
    files.sort();
    return files;
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty. A missing file is caught by the name checks in
    // Differences, not here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The files that are only in one of the folders or differ in a byte, sorted.
QStringList Differences(const QString& actual, const QString& expected)
{
    const QStringList mine = FilesBelow(actual);
    const QStringList theirs = FilesBelow(expected);
    QStringList differ;
    // First pass: files of the actual export that are absent from the golden folder or whose bytes
    // differ.
    for (const QString& file : mine)
        if (!theirs.contains(file) || Bytes(actual + u'/' + file) != Bytes(expected + u'/' + file))
            differ << file;
    // Second pass adds the files found only in the golden folder. Files present in both were
    // already judged above, so no name is listed twice.
    for (const QString& file : theirs)
        if (!mine.contains(file))
            differ << file;
    differ.sort();
    return differ;
}

/// The first line where two texts part, for the failure message.
QString FirstDifferentLine(const QByteArray& actual, const QByteArray& expected)
{
    // Splitting on '\n' alone keeps any '\r' at the line ends, so CRLF against LF shows up as a
    // differing line.
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QByteArray mine = a.value(i);
        const QByteArray theirs = e.value(i);
        if (mine != theirs)
            return QStringLiteral("line %1:\n  actual:   %2\n  expected: %3")
                .arg(i + 1)
                .arg(QString::fromUtf8(mine.left(300)), QString::fromUtf8(theirs.left(300)));
    }
    // Returned when every line matches.
    return {};
}

/// The demo shop copied into a workspace made once per test program, in `design`, generated for
/// publishing on a fixed day, so that every byte of the export is known.
class DemoExport
{
public:
    // m_workspace is declared before m_session, so the workspace exists before the session is
    // built on it and is destroyed after it.
    explicit DemoExport(const QString& design) : m_workspace({ShopName})
    {
        m_session = std::make_unique<ShopSession>(m_workspace.shop(ShopName));
        QString error;
        // A tree that cannot be loaded ends the whole test program through qFatal, not just the
        // current row.
        if (!m_session->tree().LoadTree(m_session->shop().treeFile(), &error))
            qFatal("%s", qPrintable(error));
        // An empty name keeps the design the shop already has.
        if (!design.isEmpty()) {
            ScriptedPrompter prompter;
            if (!ChangeShopDesign(*m_session, design))
                qFatal("the design %s cannot be chosen", qPrintable(design));
        }
    }

    /// On one thread per core unless told otherwise.
    GenerationResult generate(int threads = 0)
    {
        SilentProgress progress;
        GenerationOptions options;
        options.previewOnly = false;
        // A fixed day, so that any date written into the pages is the same in every run and in the
        // golden copies.
        options.date = QDate(2024, 5, 17);
        options.threads = threads;
        return GenerateShop(*m_session, progress, options);
    }

    /// Adds `rounds` copies of every demo product, each with a detail page and with texts full of markup,
    /// entities, quotes, placeholders and characters beyond the basic plane. All stand in one category, in
    /// more rows than one batch of the run's threads takes and on several pages; every third also in a second
    /// category and every fifth on the home page, so that a detail page is written once for several rows.
    void enlarge(int rounds)
    {
        // With zero rounds the database is left untouched, which the unenlarged rows of the
        // threading test rely on.
        if (rounds == 0)
            return;
        const QSqlDatabase db = m_session->database();
        // All six statements are committed together at the end.
        Transaction transaction(db);
        // The recursive CTE yields 1..rounds, and the cross join gives one copy per round and
        // product. Article numbers look like 'S3-7', and their 'S' prefix is what the later
        // statements select on. Ordering by round, then id, fixes the insertion order. The short
        // text depends on the round: rounds 1, 4, 7 get the CRLF text, rounds 3, 6, 9 the script
        // text, and the rest nothing. Even rounds get 'left' as the detail alignment. RahmenDetail
        // is false only in rounds that are multiples of 3.
        RunStatement(
            db,
            QStringLiteral(
                "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                "insert into produkt (ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, "
                "Kurzbeschreibung, "
                "Detailbeschreibung, Besonderheiten, Abbildung, Abbildung_Detail, Ausrichtung, "
                "Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id) "
                "select 'S' || n.i || '-' || p.id, "
                "p.Produktbezeichnung || ' Nr. ' || n.i || ' <b>&amp;</b> „{SHOP}“ ' || char(128512), "
                "'''Zitat'' \"doppelt\" <1 kg>', p.Hersteller, "
                "case n.i % 3 when 0 then '<script>alert(1)</script>Rest' "
                "when 1 then 'Zeile 1' || char(13, 10) || 'Zeile 2 & <2>' else '' end, "
                "p.Detailbeschreibung || char(13, 10) || '<p onclick=\"x()\">Ä&ouml;</p>', "
                "'Eins' || char(13, 10) || char(13, 10) || 'Zwei', p.Abbildung, p.Abbildung_Detail, "
                "p.Ausrichtung, case n.i % 2 when 0 then 'left' else p.Ausrichtung_Detail end, "
                "(p.id + n.i) % 2, n.i % 3 > 0, 1, 1, p.Umsatzsteuer_Id "
                "from n cross join produkt p order by n.i, p.id"),
            {rounds});
        // Suffix that selects the rows added above by their 'S' article numbers.
        const QString copies = QStringLiteral(" from produkt where ArtikelNr like 'S%'");
        // One price per copy, derived from its id. Id 250, for example, costs 3.55, or 3.49 from 5
        // pieces.
        RunStatement(db,
                     QStringLiteral("insert into preis (Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2) "
                                    "select id, ArtikelNr || '-a', 1.05 + id / 100.0, 5, 0.99 + id / 100.0") +
                         copies);
        // Each copy's order number is its article number plus '-a', so it also starts with 'S'.
        // Each such price gets one property with two CRLF-separated options, the second carrying a
        // '|' and a surcharge.
        RunStatement(db,
                     QStringLiteral("insert into eigenschaft (Produkt_Id, Preis_Id, Bezeichnung, Optionen) "
                                    "select Produkt_Id, id, 'Größe', 'S' || char(13, 10) || 'M|2,50 €' "
                                    "from preis where BestellNr like 'S%'"));
        // Every copy goes into category 3.
        RunStatement(db, QStringLiteral("insert into zuordnung (Kategorie_Id, Produkt_Id) select 3, id") +
                             copies);
        // Copies with an id divisible by 3 also go into category 4.
        RunStatement(db, QStringLiteral("insert into zuordnung (Kategorie_Id, Produkt_Id) select 4, id") +
                             copies + QStringLiteral(" and id % 3 = 0"));
        // Copies with an id divisible by 5 also go into category -2; id 15, for example, lands in
        // all three.
        RunStatement(db, QStringLiteral("insert into zuordnung (Kategorie_Id, Produkt_Id) select -2, id") +
                             copies + QStringLiteral(" and id % 5 = 0"));
        transaction.commit();
    }

    QString exportFolder() const { return m_session->shop().exportFolder(); }
    ShopSession& session() const { return *m_session; }

private:
    // Must stay declared before m_session; see the constructor.
    TempWorkspace m_workspace;
    std::unique_ptr<ShopSession> m_session;
};

} // namespace

// The slot pairs follow the QtTest convention: each name_data slot defines the rows its test slot
// runs once for.
class TestDemoExport : public QObject
{
    Q_OBJECT

private slots:
    void everyFileOfTheExportMatchesItsGoldenCopy_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("golden");
        // The design name is passed as it stands, "!" included; the second column names the golden
        // subfolder.
        QTest::newRow("the demo shop in its own design")
            << QStringLiteral("!Standard") << QStringLiteral("standard");
        QTest::newRow("the demo shop in the Nordwind design")
            << QStringLiteral("Nordwind") << QStringLiteral("nordwind");
        QTest::newRow("the demo shop in whole pages of the Klar design")
            << QStringLiteral("Klar") << QStringLiteral("klar");
    }

    void everyFileOfTheExportMatchesItsGoldenCopy()
    {
        QFETCH(QString, design);
        QFETCH(QString, golden);
        // Each row builds a fresh workspace, so no row sees the export of another.
        DemoExport shop(design);
        const GenerationResult result = shop.generate();
        QVERIFY2(result.success, qPrintable(result.error));
        // Any message from the run fails the golden test, even when the run succeeds.
        QCOMPARE(result.messages, QStringList());
        const QString out = shop.exportFolder();
        // the upload sends what the run says it wrote: every file of the export
        QStringList written = result.files;
        written.sort();
        // The reported file list must equal what is on disk, no more and no less.
        QCOMPARE(written, FilesBelow(out));

        const QString expected = GoldenFolder(golden);
        // Update mode replaces the golden folder with this export and returns without comparing.
        if (qEnvironmentVariableIsSet("VELMORA_UPDATE_GOLDEN")) {
            // A failed delete is accepted only when the folder did not exist yet.
            QVERIFY(DeleteFolder(expected, true) || !QFileInfo::exists(expected));
            QVERIFY(QDir().mkpath(expected));
            for (const QString& file : FilesBelow(out)) {
                // Subfolders are created before each copy, because QFile::copy does not create
                // them and refuses to overwrite.
                QVERIFY(QDir().mkpath(QFileInfo(expected + u'/' + file).absolutePath()));
                QVERIFY(QFile::copy(out + u'/' + file, expected + u'/' + file));
            }
            return;
        }
        const QStringList differ = Differences(out, expected);
        // Each differing file is logged with its first differing line before the comparison below
        // fails with the list of names.
        for (const QString& file : differ)
            qWarning().noquote() << file
                                 << FirstDifferentLine(Bytes(out + u'/' + file),
                                                       Bytes(expected + u'/' + file));
        QCOMPARE(differ, QStringList());
    }

    void noFileOfAnyShippedDesignHoldsAPlaceholder_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::addColumn<bool>("preview");
        QTest::newRow("the demo shop published") << true << false;
        QTest::newRow("the demo shop previewed") << true << true;
        QTest::newRow("a new empty shop published") << false << false;
        QTest::newRow("a new empty shop previewed") << false << true;
    }

    // A placeholder the run left unfilled would stand on the trader's web page as it is.
    void noFileOfAnyShippedDesignHoldsAPlaceholder()
    {
        QFETCH(bool, demo);
        QFETCH(bool, preview);
        TempWorkspace workspace;
        // The flag chooses between the demo content and a new empty shop.
        ShopSession session(workspace.addShop(ShopName, demo));
        QVERIFY(session.tree().LoadTree(session.shop().treeFile(), nullptr));
        // a publication of a new shop needs its web address and order e-mail
        RunStatement(session.database(),
                     QStringLiteral("update shop set shop_url='https://www.laden.example', "
                                    "Bestellung_Action='https://www.laden.example/bestellung.php', "
                                    "Email_Bestellung='bestellung@laden.example'"));
        // The link with kennung 1 gets the contact address and the e-mail address.
        RunStatement(
            session.database(), QStringLiteral("update link set name=?, email=? where kennung=1"),
            {QStringLiteral("https://www.laden.example/kontakt.php"), QStringLiteral("info@laden.example")});
        QStringList designs;
        QVERIFY(ListDesigns(designs));
        // Matches a brace, an uppercase letter, then uppercase letters, digits or underscores and
        // a closing brace, such as {SHOP} or {PRICE_2}. A JavaScript object like {a:1} or a spaced
        // "{ A }" does not match.
        static const QRegularExpression placeholder(QStringLiteral("\\{[A-Z][A-Z0-9_]*\\}"));
        // Every design is switched into the same session in turn, so each run starts from the
        // design the previous one left.
        for (const QString& design : std::as_const(designs)) {
            ScriptedPrompter prompter;
            QVERIFY(ChangeShopDesign(session, design));
            SilentProgress progress;
            GenerationOptions options;
            options.previewOnly = preview;
            const GenerationResult result = GenerateShop(session, progress, options);
            QVERIFY2(result.success, qPrintable(design + u": " + result.error));
            // OutputFolder picks the preview or the publish folder from the options.
            const QString out = OutputFolder(session.shop(), options);
            for (const QString& file : FilesBelow(out)) {
                // Only text files are searched; images and other files are skipped.
                if (!file.endsWith(QLatin1String(".html")) && !file.endsWith(QLatin1String(".css")) &&
                    !file.endsWith(QLatin1String(".js")))
                    continue;
                const QRegularExpressionMatch left =
                    placeholder.match(QString::fromUtf8(Bytes(out + u'/' + file)));
                // captured() names the first placeholder found in the file.
                QVERIFY2(!left.hasMatch(), qPrintable(design + u": " + file + u": " + left.captured()));
            }
        }
    }

    void theExportIsTheSameOnOneThreadAndOnMany_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<int>("rounds");
        QTest::newRow("the demo shop in its own design") << QStringLiteral("!Standard") << 0;
        QTest::newRow("the demo shop in the Nordwind design") << QStringLiteral("Nordwind") << 0;
        QTest::newRow("the demo shop in whole pages of the Klar design") << QStringLiteral("Klar") << 0;
        // Ten rounds of the enlarged shop.
        QTest::newRow("hundreds of products with odd texts in frames") << QStringLiteral("!Standard") << 10;
        QTest::newRow("hundreds of products with odd texts in whole pages") << QStringLiteral("Klar") << 10;
    }

    // Several threads make the pages; no byte and not the list of files may depend on how many.
    void theExportIsTheSameOnOneThreadAndOnMany()
    {
        QFETCH(QString, design);
        QFETCH(int, rounds);
        DemoExport shop(design);
        shop.enlarge(rounds);
        const GenerationResult one = shop.generate(1);
        QVERIFY2(one.success, qPrintable(one.error));
        const QString oneThread = shop.exportFolder() + QStringLiteral("-ein-thread");
        // The first export is moved aside, so the second run writes a fresh folder at the same
        // place.
        QVERIFY(QDir().rename(shop.exportFolder(), oneThread));

        const GenerationResult many = shop.generate(4);
        QVERIFY2(many.success, qPrintable(many.error));
        // Compared unsorted: the order of the reported files must also be the same for both thread
        // counts.
        QCOMPARE(many.files, one.files);
        QCOMPARE(many.messages, one.messages);
        if (rounds > 0)
            QVERIFY(one.files.size() > 300);
        QCOMPARE(Differences(shop.exportFolder(), oneThread), QStringList());
    }

    // The run window shows the callbacks of the run's thread and its "Abbruch" must end the product pages
    // soon: no item is reported once the cancel was asked for, and no callback comes from a pool thread.
    void aCancelAmidTheProductPagesEndsTheRunOnItsOwnThread()
    {
        // Requests the cancel on the first item that names a copied product, recognised by the "
        // Nr. " that enlarge puts into their names. It counts items reported after that and calls
        // made from any other thread.
        class CancellingProgress final : public Progress
        {
        public:
            void setStep(const QString&) override { note(); }
            void setItem(const QString& text) override
            {
                note();
                // Once the cancel is asked for, every further item is counted as late.
                if (cancelRequested())
                    ++itemsAfterCancel;
                else if (text.contains(QLatin1String(" Nr. ")))
                    requestCancel();
            }
            void setMaximum(int) override { note(); }
            void setPosition(int) override { note(); }
            void note()
            {
                if (QThread::currentThread() != thread)
                    ++foreignCalls;
            }
            // Captured at construction, that is, the test's own thread, which also calls
            // GenerateShop.
            QThread* const thread = QThread::currentThread();
            int itemsAfterCancel = 0;
            int foreignCalls = 0;
        };
        DemoExport shop{QStringLiteral("!Standard")};
        shop.enlarge(10);
        CancellingProgress progress;
        GenerationOptions options;
        options.previewOnly = false;
        options.threads = 4;
        const GenerationResult result = GenerateShop(shop.session(), progress, options);
        QVERIFY(result.cancelled);
        QVERIFY(!result.success);
        QCOMPARE(progress.itemsAfterCancel, 0);
        QCOMPARE(progress.foreignCalls, 0);
        // A cancelled run must leave no export folder behind.
        QVERIFY(!QFileInfo::exists(shop.exportFolder()));
    }

    // The golden test must see a change of a single byte in what the pages are made from.
    void aOneByteChangeOfATemplateShowsInTheExport()
    {
        DemoExport shop{QStringLiteral("!Standard")};
        // The template path for the shop's current design, looked up with an empty second
        // argument.
        const QString path =
            FindTemplate(shop.session().designName(), QString(), QStringLiteral("index_left.html"));
        QVERIFY(!path.isEmpty());
        QByteArray bytes = Bytes(path);
        const qsizetype at = bytes.indexOf("<body");
        QVERIFY(at >= 0);
        // Turns "<body" into "<Body": the byte after '<' becomes 'B'. Only index_left.html may
        // then differ from the standard golden copy.
        bytes[at + 1] = 'B';
        WriteBinaryFile(path, bytes);
        const GenerationResult result = shop.generate();
        QVERIFY2(result.success, qPrintable(result.error));
        QCOMPARE(Differences(shop.exportFolder(), GoldenFolder(QStringLiteral("standard"))),
                 QStringList{QStringLiteral("index_left.html")});
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestDemoExport)
#include "tst_demoexport.moc"
