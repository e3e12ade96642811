/*
 * Checks the template files under the workspace seed folder named by the VELMORA_RESOURCES
 * environment variable. TemplateFiles walks that folder recursively and keeps the .html, .inc,
 * .css and .js files below global/vorlagen/ and shopvorlagen/, in sorted order. Its list gives the
 * rows of two data-driven tests: one checks page basics and the other checks that block markers
 * pair up. A separate test checks the compacted tree format script.
 */
#include "core/files.h"
#include "design/designexpansion.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

using namespace velmora;

namespace {

// The variable is read again on every call, and every test builds its paths from this folder.
QString WorkspaceSeed()
{
    return qEnvironmentVariable("VELMORA_RESOURCES") + QStringLiteral("/workspace");
}

/// Every template of the shared set and every page, stylesheet and script template of the designs.
QStringList TemplateFiles()
{
    const QDir seed(WorkspaceSeed());
    QStringList files;
    QDirIterator it(
        seed.path(),
        {QStringLiteral("*.html"), QStringLiteral("*.inc"), QStringLiteral("*.css"), QStringLiteral("*.js")},
        QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The path is made relative to the seed so that the prefix tests below work wherever the
        // seed folder lies.
        const QString relative = seed.relativeFilePath(it.next());
        if (relative.startsWith(QLatin1String("global/vorlagen/")) ||
            relative.startsWith(QLatin1String("shopvorlagen/")))
            files << relative;
    }
    // QDirIterator returns files in no fixed order, so sorting keeps the test rows and their
    // output the same from run to run.
    files.sort();
    return files;
}

} // namespace

class TestTemplates : public QObject
{
    Q_OBJECT

private slots:
    void everyTemplateIsACurrentPage_data()
    {
        QTest::addColumn<QString>("file");
        const QStringList files = TemplateFiles();
        // An empty or wrong seed would give zero rows, and the test would then pass without
        // checking anything; requiring a known file turns that into a failure.
        QVERIFY2(files.contains(QStringLiteral("global/vorlagen/index_start.html")),
                 "the shared set is missing");
        for (const QString& file : files)
            QTest::newRow(qPrintable(file)) << file;
    }

    void everyTemplateIsACurrentPage()
    {
        QFETCH(QString, file);
        const QString text = ReadTextFile(WorkspaceSeed() + u'/' + file);
        // This check runs for every file type, scripts and stylesheets included, and ignores case.
        QVERIFY2(!text.contains(QLatin1String("document.write"), Qt::CaseInsensitive),
                 "pages are built with DOM calls");
        if (!file.endsWith(QLatin1String(".html")))
            return;
        // Only .html files reach the checks from here on. Trimming lets leading whitespace come
        // before the doctype.
        QVERIFY2(text.trimmed().startsWith(QLatin1String("<!DOCTYPE html>"), Qt::CaseInsensitive),
                 "no doctype");
        QVERIFY2(text.contains(QLatin1String("<meta charset=\"utf-8\">"), Qt::CaseInsensitive), "no charset");
        // Unlike the charset check, the viewport tag must match exactly, including case.
        QVERIFY2(text.contains(QLatin1String(
                     "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">")),
                 "no viewport");
        QVERIFY2(!text.contains(QLatin1String("<frameset"), Qt::CaseInsensitive), "a frameset is obsolete");
    }

    void everyBlockHasItsEndMarkerAfterIt_data() { everyTemplateIsACurrentPage_data(); }

    // A block is cut from its first start marker to the first end marker: an end marker missing or standing
    // first leaves the block and its markers in the page.
    void everyBlockHasItsEndMarkerAfterIt()
    {
        QFETCH(QString, file);
        const QString text = ReadTextFile(WorkspaceSeed() + u'/' + file);
        // For example, "{LIST_START2}" captures "LIST" and "2", so the end marker sought is
        // "{LIST_ENDE2}". A start marker without a number expects an end marker without one.
        static const QRegularExpression start(QStringLiteral("\\{([A-Z0-9_]+)_START(\\d*)\\}"));
        for (auto it = start.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString end = u'{' + m.captured(1) + QStringLiteral("_ENDE") + m.captured(2) + u'}';
            // indexOf returns -1 for a missing end marker, which is below any found start, so a
            // missing end fails. Both positions are first occurrences, so a repeated start marker
            // is measured from its first appearance.
            QVERIFY2(
                text.indexOf(end) > text.indexOf(m.captured()),
                qPrintable(m.captured() + QStringLiteral(" without ") + end + QStringLiteral(" after it")));
        }
    }

    // The run reads the picture mode of the tree from the 16th line of the written format script.
    void treeFormatKeepsThePictureModeOnLine16()
    {
        QString text =
            ReadTextFile(WorkspaceSeed() + QStringLiteral("/global/vorlagen/js/js_tree_format.js"));
        // Lines are counted in the text as CompactLines leaves it.
        CompactLines(text);
        const QStringList lines = text.split(u'\n');
        // Index 15 is the 16th line. This guard keeps a short file from being indexed out of
        // range.
        QVERIFY(lines.size() >= 16);
        // The failure message shows the line that was actually found.
        QVERIFY2(lines[15] == QLatin1String("false,") || lines[15] == QLatin1String("true,"),
                 qPrintable(lines[15]));
    }
};

QTEST_GUILESS_MAIN(TestTemplates)
#include "tst_templates.moc"
