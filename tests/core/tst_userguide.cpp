// The guide shipped with the program: every page there, every link and picture it names on disk, no
// picture carried along unused; the online addresses come from the settings file.
#include "core/files.h"
#include "core/userguide.h"
#include "core/workspace.h"
#include "support/tempworkspace.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QtTest>

using namespace velmora;
using velmora::test::TempWorkspace;

// Registering the enum lets GuidePage serve as a QTest column type and be fetched with QFETCH.
Q_DECLARE_METATYPE(velmora::GuidePage)

namespace {

/// The local files a page refers to by href or src, relative to the guide's folder, without anchors.
QStringList LocalReferences(const QString& html)
{
    // Captures the double-quoted value of every href or src attribute; values in single quotes are
    // not matched.
    static const QRegularExpression reference(QStringLiteral("(?:href|src)\\s*=\\s*\"([^\"]*)\""));
    QStringList files;
    for (const QRegularExpressionMatch& match : reference.globalMatch(html)) {
        // Drops the anchor: 'seite.html#oben' becomes 'seite.html', and a bare '#oben' becomes
        // empty and is skipped.
        const QString target = match.captured(1).section(u'#', 0, 0);
        // A ':' marks a scheme such as https: or mailto:, so only relative paths inside the guide
        // are kept; cleanPath strips './' so names match those built from the picture folder.
        if (!target.isEmpty() && !target.contains(u':'))
            files << QDir::cleanPath(target);
    }
    return files;
}

} // namespace

class TestUserGuide : public QObject
{
    Q_OBJECT

private slots:
    void everyPageAndWhatItNamesIsShipped_data()
    {
        QTest::addColumn<GuidePage>("page");
        // One row per guide page, named after its file.
        for (const GuidePage page : GuidePages())
            QTest::newRow(qPrintable(GuideFileName(page))) << page;
    }

    void everyPageAndWhatItNamesIsShipped()
    {
        QFETCH(GuidePage, page);
        const QString html = ReadTextFile(GuidePageUrl(page).toLocalFile());
        QVERIFY2(html.contains(QStringLiteral("<html lang=\"de\">")), "a German page");
        const QDir folder(GuideFolder());
        for (const QString& file : LocalReferences(html))
            QVERIFY2(!file.startsWith(QStringLiteral("..")) && QFileInfo(folder.filePath(file)).isFile(),
                     qPrintable(file));
        // the contents page leads to every other page
        if (page == GuidePage::Contents) {
            for (const GuidePage other : GuidePages())
                QVERIFY2(other == page || LocalReferences(html).contains(GuideFileName(other)),
                         qPrintable(GuideFileName(other)));
        }
    }

    void everyShippedPictureIsShown()
    {
        QSet<QString> shown;
        for (const GuidePage page : GuidePages())
            for (const QString& file : LocalReferences(ReadTextFile(GuidePageUrl(page).toLocalFile())))
                shown.insert(file);
        // Every file in the picture folder must be referenced by at least one page as
        // 'bilder/<name>'.
        const QStringList pictures = QDir(GuideFolder() + QStringLiteral("/bilder")).entryList(QDir::Files);
        // Guards against an empty or missing folder letting the loop pass without checking
        // anything.
        QVERIFY(!pictures.isEmpty());
        for (const QString& picture : pictures)
            QVERIFY2(shown.contains(QStringLiteral("bilder/") + picture), qPrintable(picture));
    }

    void onlineAddressesComeFromTheSettingsFile_data()
    {
        QTest::addColumn<QString>("stored"); // a null text: no entry at all
        QTest::addColumn<QString>("help");
        QTest::newRow("no entry gives the product's help page")
            << QString() << QStringLiteral("https://www.velmora.de/hilfe/");
        QTest::newRow("a blank entry gives the product's help page")
            << QStringLiteral("   ") << QStringLiteral("https://www.velmora.de/hilfe/");
        QTest::newRow("an entry is taken as it stands")
            << QStringLiteral("https://intranet.example.de/handbuch")
            << QStringLiteral("https://intranet.example.de/handbuch");
        QTest::newRow("an entry without a scheme is a web address")
            << QStringLiteral("www.example.de/hilfe") << QStringLiteral("http://www.example.de/hilfe");
    }

    void onlineAddressesComeFromTheSettingsFile()
    {
        QFETCH(QString, stored);
        QFETCH(QString, help);
        TempWorkspace workspace;
        // The null row writes no key at all, while the blank row stores spaces. Both are expected
        // to yield the default help page.
        if (!stored.isNull()) {
            QSettings settings(SettingsFileName(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Hilfe/OnlineHilfe"), stored);
        }
        QCOMPARE(OnlineHelpAddress().toString(), help);
        // The homepage address is expected to stay the same whatever the help entry holds.
        QCOMPARE(HomepageAddress().toString(), QStringLiteral("https://www.velmora.de/"));
    }
};

QTEST_GUILESS_MAIN(TestUserGuide)
#include "tst_userguide.moc"
