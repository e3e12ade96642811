/*
 * Checks the findings CheckBeforePublishing lists for a demo shop and the texts shown around
 * publishing. Each data row first changes the shop through an SQL statement or a new order button
 * text saved into the design, then expects a finding containing a given text to be listed or not.
 * Every run also checks the closing question built from the findings, and a separate test traces
 * the summary built from a publish report.
 */
#include "commands/publishnotes.h"
#include "db/shopdatabase.h"
#include "design/designfiles.h"
#include "design/shopsession.h"
#include "publish/publisher.h"
#include "support/tempworkspace.h"

#include <QTest>

using namespace velmora;
using velmora::test::TempWorkspace;

class TestPublishNotes : public QObject
{
    Q_OBJECT

private slots:
    // Columns: a statement to run, an order button text, the text to look for, and whether a
    // finding with it is expected.
    void theCheckBeforePublishingNamesWhatNeedsATraderFirst_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("finding");
        QTest::addColumn<bool>("listed");
        QTest::newRow("the demo's imprint has gaps left to fill")
            << QString() << QString()
            << "Seite „Impressum“ enthält noch Lücken: [Vertretungsberechtigte Person – bitte ergänzen], "
               "[Amtsgericht – bitte ergänzen], [bitte ergänzen], [bitte prüfen] (Links/Impressum...)"
            << true;
        QTest::newRow("an own legal page names its own window")
            << QString() << QString() << "„AGB“ enthält noch Lücken: [Name des Unternehmers – bitte ergänzen]"
            << true;
        // Square brackets inside a link and its text are not gaps, so the service page is not
        // listed.
        QTest::newRow("a square bracket in a web address is no gap")
            << "update link set Beschreibung='Siehe <a href=\"x[1]\">[1]</a>' where kennung=0" << QString()
            << "Seite „Service“" << false;
        QTest::newRow("an imprint without street and town")
            << "update link set Strasse='', Ort=' ' where kennung=3" << QString()
            << "Im Impressum fehlen: Strasse, Ort (Links/Impressum...)" << true;
        QTest::newRow("a product without a price")
            << "update preis set Betrag=0 where Produkt_Id=(select min(id) from produkt where Sichtbar=1)"
            << QString() << "Produkte ohne Preis: „" << true;
        QTest::newRow("a product whose picture is gone")
            << "update produkt set Abbildung='verschwunden.jpg' where id=(select min(id) from produkt "
               "where Sichtbar=1)"
            << QString() << "(verschwunden.jpg)" << true;
        // A picture path outside the shop's folders is reported as skipped.
        QTest::newRow("a product whose picture lies outside the shop's folders is skipped")
            << "update produkt set Abbildung_Detail='/etc/passwd' where id=(select min(id) from produkt "
               "where Sichtbar=1)"
            << QString() << "Abbildungen außerhalb der Ordner des Shops werden übersprungen: „" << true;
        // A missing picture inside the shop is reported, but not among the skipped ones.
        QTest::newRow("a missing picture is no skipped one")
            << "update produkt set Abbildung='verschwunden.jpg' where id=(select min(id) from produkt "
               "where Sichtbar=1)"
            << QString() << "werden übersprungen" << false;
        // With every rate at zero, products lacking a rate are not reported.
        QTest::newRow("no rate above zero: a small business needs no VAT rate per product")
            << "update ust set Wert=0" << QString() << "Produkte ohne Umsatzsteuersatz" << false;
        QTest::newRow("an order button that hides the cost")
            << QString() << "Bestellung absenden"
            << "Der Bestellknopf „Bestellung absenden“ sagt nicht deutlich, dass die Bestellung etwas kostet "
               "(§ 312j BGB)"
            << true;
        // A button text that says kaufen raises no button finding.
        QTest::newRow("an order button that says kaufen") << QString() << "Jetzt kaufen"
                                                          << "Der Bestellknopf" << false;
    }

    void theCheckBeforePublishingNamesWhatNeedsATraderFirst()
    {
        QFETCH(QString, change);
        QFETCH(QString, button);
        QFETCH(QString, finding);
        QFETCH(bool, listed);
        TempWorkspace workspace;
        ShopSession session(workspace.addShop(QStringLiteral("Teeladen")));
        if (!change.isEmpty())
            RunStatement(session.database(), change);
        // The design is loaded, changed and saved before the check, so the check reads the new
        // button text from the saved design.
        if (!button.isEmpty()) {
            QVERIFY(LoadDesign(session));
            session.values().set(QStringLiteral("TextButtonSendBestellung"), button);
            QVERIFY(SaveDesign(session));
        }
        const QStringList findings = CheckBeforePublishing(session);
        // A finding counts if any line contains the text; on failure all findings are printed.
        const bool found = std::any_of(findings.begin(), findings.end(),
                                       [&](const QString& line) { return line.contains(finding); });
        QVERIFY2(found == listed, qPrintable(findings.join(u'\n')));
        // The closing question ends with two carriage returns and the publish-anyway question.
        QVERIFY(PublishAnywayQuestion(findings).endsWith(QStringLiteral("\r\rTrotzdem veröffentlichen?")));
    }

    void theSummarySaysWhatWasSentKeptAndDeleted()
    {
        PublishReport report;
        report.files = 78;
        report.sent = 3;
        report.deleted = 1;
        // 3 of 78 files sent leaves 75 unchanged; 2450 is shown as "2,5 s" with a decimal comma,
        // and lines are separated by carriage returns.
        QCOMPARE(PublishSummaryText(report, 2450, QStringLiteral("https://www.laden.example")),
                 QStringLiteral(
                     "Der Shop ist veröffentlicht.\r\rÜbertragen: 3 von 78 Dateien\rUnverändert: 75\r"
                     "Auf dem Server gelöscht: 1\rDauer: 2,5 s\r\rIhr Shop: https://www.laden.example"));
    }
};

QTEST_GUILESS_MAIN(TestPublishNotes)
#include "tst_publishnotes.moc"
