// The picture tools on a copy of the demo shop: the preview window's size rule, the picture pool with its
// folder, and the conversion of the product pictures (files written, products pointed at them, sources
// kept; a test run changes no product; a broken picture stops the run with a message).

#include "commands/picturetools.h"
#include "core/error.h"
#include "core/prompter.h"
#include "core/workspace.h"
#include "db/shopdatabase.h"
#include "design/shopsession.h"

#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QImage>
#include <QImageReader>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

// PreviewStep is a column type in previewStep_data, and QTest can only carry registered metatypes
// in data rows.
Q_DECLARE_METATYPE(velmora::PreviewStep)

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

// init gives each test a fresh temporary workspace holding the demo shop "Teestube" and a session
// on it, and cleanup drops both, so database rows and picture files changed by one test never
// reach the next.
class TestPictureTools : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_workspace = std::make_unique<TempWorkspace>();
        m_session = std::make_unique<ShopSession>(m_workspace->addShop(QStringLiteral("Teestube")));
    }
    void cleanup()
    {
        // Released in reverse order of creation, so the session is gone before the workspace its
        // shop came from.
        m_session.reset();
        m_workspace.reset();
    }

    void previewLayout_data();
    void previewLayout();
    void poolInsertRemoveAndSave();
    void poolRefusesWhatItCannotTake_data();
    void poolRefusesWhatItCannotTake();
    void conversionPointsProductsAtNewFiles();
    void testRunChangesNoProduct();
    void brokenPictureStopsTheRun();
    void aTargetThatCannotBeWrittenStopsTheRun();
    void cancellingKeepsEveryProductOnAnExistingFile();
    void previewStep_data();
    void previewStep();

private:
    // Reads one column of one product row by id as a string; the column name is pasted into the
    // SQL text, so only fixed column names are passed here.
    QString picture(int id, const char* column) const
    {
        return QueryValue(m_session->database(),
                          QStringLiteral("select %1 from produkt where id=?").arg(QLatin1String(column)),
                          {id})
            .toString();
    }

    std::unique_ptr<TempWorkspace> m_workspace;
    std::unique_ptr<ShopSession> m_session;
    // Lives as long as the test object, so the files previewStep_data writes still exist when the
    // previewStep rows run later.
    QTemporaryDir m_files;
};

// Each row gives a picture size and the window size, caption and stretch flag expected for it; the
// caption has the form "Vorschau (WxH) P%". For 400x300 at 100% the window is the picture plus 8
// pixels in width and 24 in height.
void TestPictureTools::previewLayout_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("stretch");

    QTest::newRow("a wide picture shrinks in steps to fit 600 pixels")
        << QSize(1200, 300) << QSize(568, 164) << "Vorschau (1200x300) 47%" << true;
    QTest::newRow("a small picture is shown at its own size in a wider window")
        << QSize(100, 80) << QSize(185, 114) << "Vorschau (100x80) 100%" << false;
    QTest::newRow("a tall picture shrinks below 400 pixels, then grows back to 170 pixels wide")
        << QSize(300, 900) << QSize(194, 583) << "Vorschau (300x900) 62%" << true;
    QTest::newRow("a picture of fitting size keeps it")
        << QSize(400, 300) << QSize(408, 324) << "Vorschau (400x300) 100%" << false;
}

void TestPictureTools::previewLayout()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, window);
    QFETCH(QString, caption);
    QFETCH(bool, stretch);

    // The whole layout is derived from the picture size alone.
    const PreviewLayout layout = PicturePreviewLayout(picture);
    QCOMPARE(layout.window, window);
    QCOMPARE(layout.caption, caption);
    QCOMPARE(layout.stretch, stretch);
}

void TestPictureTools::poolInsertRemoveAndSave()
{
    // The demo shop ships t1001.jpg in its images folder; it is the source of the first insert.
    const QString demoPicture = m_session->shop().imagesFolder() + QStringLiteral("/t1001.jpg");
    QString upper =
        QDir::temp().filePath(QStringLiteral("T1001-%1.JPG").arg(QCoreApplication::applicationPid()));
    PicturePool pool(m_session->database());
    const QStringList before = pool.names();
    // Insert copies the file into PoolFolder under its own name and adds that name to names(), as
    // the two checks after it show.
    QVERIFY(pool.Insert(demoPicture));
    QCOMPARE(pool.names().size(), before.size() + 1);
    QVERIFY(QFileInfo::exists(PoolFolder() + QStringLiteral("/t1001.jpg")));

    // the pool folder holds the picture already, in another case of its name as well
    ScriptedPrompter prompter;
    QTemporaryDir other;
    const QString sameName = other.filePath(QStringLiteral("T1001.jpg"));
    QVERIFY(QFile::copy(demoPicture, sameName));
    // Refusing the overwrite prompt makes Insert return false; the prompt text names the file with
    // the case it was chosen in.
    prompter.answer(false);
    QVERIFY(!pool.Insert(sameName));
    QVERIFY(prompter.lastText().startsWith(QStringLiteral("Abbildung vorhanden\n\nAbbildung 'T1001.jpg'")));
    // Agreeing replaces the file. Afterwards names() holds one entry for the name in any case, and
    // the pool folder holds one file in either spelling, so names that differ only by case count
    // as the same picture.
    prompter.answer(true);
    QVERIFY(pool.Insert(sameName));
    QCOMPARE(pool.names().filter(QStringLiteral("t1001.jpg"), Qt::CaseInsensitive).size(), 1);
    QCOMPARE(QDir(PoolFolder())
                     .entryList({QStringLiteral("t1001.jpg")}, QDir::Files | QDir::CaseSensitive)
                     .size() +
                 QDir(PoolFolder())
                     .entryList({QStringLiteral("T1001.jpg")}, QDir::Files | QDir::CaseSensitive)
                     .size(),
             1);

    const int index = static_cast<int>(pool.names().indexOf(QStringLiteral("t1001.jpg")));
    prompter.answer(true);
    // Remove asks first and drops only the list entry; the file stays in the pool folder, so it
    // can be inserted again from there.
    QVERIFY(pool.Remove(index));
    QVERIFY(prompter.lastText().startsWith(QStringLiteral("Abbildung entfernen\n\nAbbildung 't1001.jpg'")));
    QVERIFY2(QFileInfo::exists(PoolFolder() + QStringLiteral("/t1001.jpg")),
             "the file stays in the pool folder");
    QVERIFY(pool.Insert(PoolFolder() + QStringLiteral("/t1001.jpg")));
    // Save writes names() into the pool table, where one row for t1001.jpg must now exist.
    pool.Save(m_session->database());
    QVERIFY(
        QueryValue(m_session->database(), QStringLiteral("select count(*) from pool where Name='t1001.jpg'"))
            .toInt() == 1);

    // With its file deleted, a pool read fresh from the database and saved back keeps no row for
    // the name, so names whose files are gone do not survive.
    QVERIFY(QFile::remove(PoolFolder() + QStringLiteral("/t1001.jpg")));
    PicturePool(m_session->database()).Save(m_session->database());
    QCOMPARE(
        QueryValue(m_session->database(), QStringLiteral("select count(*) from pool where Name='t1001.jpg'"))
            .toInt(),
        0);
}

// Three ways Insert must fail. Each throws a VelmoraError with the given text and leaves names()
// and the pool folder as they were.
void TestPictureTools::poolRefusesWhatItCannotTake_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("a picture that vanished") << "gone"
                                             << "Die Abbildung 'neu.png' wurde nicht gefunden!";
    QTest::newRow("a text file named like a picture") << "text"
                                                      << "Die Datei 'neu.png' ist keine lesbare Abbildung!";
    QTest::newRow("a pool folder that cannot take the file")
        << "blocked"
        << "Abbildung 'neu.png' kann nicht in den Grafikpool kopiert werden!";
}

void TestPictureTools::poolRefusesWhatItCannotTake()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir chosenFolder;
    const QString chosen = chosenFolder.filePath(QStringLiteral("neu.png"));
    // For "gone" no file is written, so neu.png does not exist when Insert runs.
    if (kind == QLatin1String("text")) {
        QFile text(chosen);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("kein Bild");
    } else if (kind == QLatin1String("blocked")) {
        // A real 20x20 picture, so only the blocked target can make this insert fail.
        QImage(20, 20, QImage::Format_RGB32).save(chosen);
        // a folder where the file should go: the copy fails whoever runs the test
        QVERIFY(QDir().mkpath(PoolFolder() + QStringLiteral("/neu.png")));
    }
    PicturePool pool(m_session->database());
    const QStringList before = pool.names();
    ScriptedPrompter prompter;
    if (kind == QLatin1String("blocked"))
        prompter.answer(true); // overwrite what is there
    try {
        pool.Insert(chosen);
        QFAIL("the pool took what it cannot use");
    } catch (const VelmoraError& error) {
        QCOMPARE(error.message(), message);
    }
    QCOMPARE(pool.names(), before);
    // isFile is false here even in the blocked case, where a directory occupies that path.
    QVERIFY(!QFileInfo(PoolFolder() + QStringLiteral("/neu.png")).isFile());
}

void TestPictureTools::conversionPointsProductsAtNewFiles()
{
    QList<ConvertEntry> entries = ListProductPictures(*m_session);
    // The demo shop has more than 30 product pictures to convert.
    QVERIFY(entries.size() > 30);
    const QString source = m_session->shop().imagesFolder() + QStringLiteral("/t1002.jpg");
    const QByteArray original = [&] {
        QFile file(source);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    // The short view is made 100 pixels wide and the detail view at most 150, both written as PNG.
    ConvertSettings settings;
    settings.shortWidth = 100;
    settings.detailWidth = 150;
    settings.type = ConvertSettings::Png;
    SilentProgress progress;
    // The empty target writes into the shop's own images folder, as the file checks below show.
    const ConvertReport report = ConvertProductPictures(*m_session, entries, settings, {}, progress);
    QCOMPARE(report.total, static_cast<int>(entries.size()));
    // Each picture lands in exactly one of four counts: converted, already the right width,
    // duplicate, or a GIF left alone.
    QCOMPARE(report.converted + report.widthInOrder + report.duplicates + report.ignoredGif, report.total);
    QVERIFY(report.converted > 30);
    QVERIFY(report.message(false).startsWith(
        QStringLiteral("Konvertierung erfolgreich abgeschlossen\n\nBilder insgesamt:")));

    // one file for both views: the detail view gets the plain name, the short view its own smaller file
    QCOMPARE(picture(2, "Abbildung_Detail"), QStringLiteral("t1002.png"));
    QCOMPARE(picture(2, "Abbildung"), QStringLiteral("t1002_k.png"));
    // The short file has exactly the set width; the detail file is only capped at its width.
    QCOMPARE(QImageReader(m_session->shop().imagesFolder() + QStringLiteral("/t1002_k.png")).size().width(),
             100);
    QVERIFY(QImageReader(m_session->shop().imagesFolder() + QStringLiteral("/t1002.png")).size().width() <=
            150);
    // The source JPEG is still the same, byte for byte.
    QFile kept(source);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), original);
}

void TestPictureTools::testRunChangesNoProduct()
{
    QTemporaryDir testFolder;
    // The second argument narrows the list; the test only needs it to be non-empty.
    QList<ConvertEntry> entries = ListProductPictures(*m_session, QStringLiteral("3"));
    QVERIFY(!entries.isEmpty());
    ConvertSettings settings;
    settings.shortWidth = 50;
    settings.type = ConvertSettings::Jpg;
    SilentProgress progress;
    // The test target writes into testFolder instead of the images folder.
    const ConvertReport report = ConvertProductPictures(
        *m_session, entries, settings, {ConvertTarget::TestFolder, testFolder.path()}, progress);
    QVERIFY(report.converted > 0);
    // message(true) puts the test-run banner in front of the usual report.
    QVERIFY(report.message(true).startsWith(QStringLiteral("T E S T D U R C H L A U F\n\nKonvertierung")));
    // Product 1 still points at its JPEG, so a test run writes nothing to the database.
    QCOMPARE(picture(1, "Abbildung"), QStringLiteral("t1001.jpg"));
    int shown = 0;
    // After the run, an entry whose file lies in the test folder names a written result, and the
    // number of such entries equals report.converted.
    for (const ConvertEntry& entry : std::as_const(entries)) {
        if (entry.file.startsWith(testFolder.path())) {
            QVERIFY(QFileInfo::exists(entry.file));
            ++shown;
        }
    }
    QCOMPARE(shown, report.converted);
}

void TestPictureTools::brokenPictureStopsTheRun()
{
    const QString broken = m_session->shop().imagesFolder() + QStringLiteral("/kaputt.jpg");
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keine Abbildung");
    file.close();
    // Product 2's short view now points at a file that is not a picture.
    RunStatement(m_session->database(),
                 QStringLiteral("update produkt set Abbildung='kaputt.jpg' where id=2"));
    QList<ConvertEntry> entries = ListProductPictures(*m_session);
    ConvertSettings settings;
    settings.type = ConvertSettings::Png;
    SilentProgress progress;
    try {
        ConvertProductPictures(*m_session, entries, settings, {}, progress);
        QFAIL("the run went on past a file that is no picture");
    } catch (const VelmoraError& error) {
        QVERIFY(error.message().contains(QStringLiteral("keine lesbare Abbildung")));
    }
    // Product 2 keeps its broken name, while product 1, converted before the failure, already
    // points at its PNG: the run stops at the broken picture but keeps what was done before it.
    QCOMPARE(picture(2, "Abbildung"), QStringLiteral("kaputt.jpg"));
    QCOMPARE(picture(1, "Abbildung"), QStringLiteral("t1001.png"));
}

void TestPictureTools::aTargetThatCannotBeWrittenStopsTheRun()
{
    // a folder where the converted file should go: the write fails, whoever runs the test
    QVERIFY(QDir().mkpath(m_session->shop().imagesFolder() + QStringLiteral("/t1001.png")));
    // A directory named t1001.png blocks the output file, so writing it fails.
    QList<ConvertEntry> entries = ListProductPictures(*m_session);
    ConvertSettings settings;
    settings.type = ConvertSettings::Png;
    SilentProgress progress;
    try {
        ConvertProductPictures(*m_session, entries, settings, {}, progress);
        QFAIL("a picture that was not written counted as done");
    } catch (const VelmoraError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("t1001.png' kann nicht geschrieben werden")),
                 qPrintable(error.message()));
    }
    // Product 1 keeps t1001.jpg, so a failed write never moves a product to the new name.
    QCOMPARE(picture(1, "Abbildung"), QStringLiteral("t1001.jpg"));
}

namespace {

/// Asks to stop once the run reaches the given picture.
class CancelAt final : public Progress
{
public:
    explicit CancelAt(int position) : m_position(position) {}
    void setStep(const QString&) override {}
    void setItem(const QString&) override {}
    void setMaximum(int) override {}
    // Requests the stop only when exactly m_position is reported; steps, items and the maximum are
    // ignored.
    void setPosition(int position) override
    {
        if (position == m_position)
            requestCancel();
    }

private:
    int m_position;
};

} // namespace

void TestPictureTools::cancellingKeepsEveryProductOnAnExistingFile()
{
    QList<ConvertEntry> entries = ListProductPictures(*m_session);
    QVERIFY(entries.size() > 4);
    ConvertSettings settings;
    settings.type = ConvertSettings::Png;
    // The stop is requested when position 2 is reported.
    CancelAt progress(2);
    const ConvertReport report = ConvertProductPictures(*m_session, entries, settings, {}, progress);
    QVERIFY(report.cancelled);
    QVERIFY(report.message(false).startsWith(QStringLiteral("Konvertierung abgebrochen")));
    // The check allows up to three conversions before the stop takes effect.
    QVERIFY(report.converted <= 3);
    QSqlQuery rows = RunStatement(m_session->database(),
                                  QStringLiteral("select Abbildung, Abbildung_Detail from produkt"));
    int pointedAtNew = 0;
    // Every .png name left in a product must exist in the images folder, so cancelling never
    // leaves a product pointing at a file that was not written.
    while (rows.next()) {
        for (int column : {0, 1}) {
            const QString name = rows.value(column).toString();
            if (name.endsWith(QStringLiteral(".png")) && !name.isEmpty()) {
                QVERIFY2(QFileInfo::exists(m_session->shop().imagesFolder() + u'/' + name), qPrintable(name));
                ++pointedAtNew;
            }
        }
    }
    // A picture may be converted without any product yet pointing at it, so the count can only be
    // lower.
    QVERIFY(pointedAtNew <= report.converted);
    // target is filled in only for entries the run processed before the stop.
    QCOMPARE(entries.last().target, QString()); // never reached
}

// Rows give the path to show, the path currently shown and the step expected. The files live in
// m_files so that existing and missing paths differ.
void TestPictureTools::previewStep_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<PreviewStep>("step");
    const QString folder = m_files.path();
    const QString own = folder + QStringLiteral("/bild.png");
    const QString pdf = folder + QStringLiteral("/Katalog.PDF");
    // Both files hold a single byte and no picture, so the step depends only on the name and on
    // whether the file exists.
    for (const QString& file : {own, pdf}) {
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write("x");
    }
    // An empty path closes the window even while a file is shown.
    QTest::newRow("a name without a file closes the window") << QString() << own << PreviewStep::Close;
    QTest::newRow("a PDF in any case closes the window") << pdf << QString() << PreviewStep::Close;
    QTest::newRow("a file that is gone closes the window")
        << folder + QStringLiteral("/weg.png") << QString() << PreviewStep::Close;
    QTest::newRow("a file already shown stays") << own << own << PreviewStep::Keep;
    QTest::newRow("another file is loaded")
        << own << folder + QStringLiteral("/anders.png") << PreviewStep::Load;
    QTest::newRow("a file when nothing is shown is loaded") << own << QString() << PreviewStep::Load;
}

void TestPictureTools::previewStep()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);
    QFETCH(PreviewStep, step);
    // PicturePreviewStep decides from the new path and the shown one alone.
    QCOMPARE(PicturePreviewStep(path, shown), step);
}

QTEST_GUILESS_MAIN(TestPictureTools)
#include "tst_picturetools.moc"
