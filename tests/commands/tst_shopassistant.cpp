/*
 * Checks the shop assistant on a newly added shop: answers filled from the defaults are applied,
 * then read back from the imprint page, the shop table, the VAT rates, shipping and the design.
 * Applying them must leave the imprint without gaps for the check before publishing, and a shop
 * set up this way must generate a preview at once. The last test blanks or spoils one answer at a
 * time and expects the check's text to name that field.
 */
#include "commands/publishnotes.h"
#include "commands/shopassistant.h"
#include "commands/shopsetup.h"
#include "core/files.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "design/designfiles.h"
#include "design/shopsession.h"
#include "generator/generationrun.h"
#include "support/tempworkspace.h"

#include <QTest>

using namespace velmora;
using velmora::test::TempWorkspace;

namespace {

// Starts from the session's default answers and fills every field checked below: a 7 % standard
// rate, 3.5 for shipping and free shipping from 40.
ShopAssistantAnswers Filled(const ShopSession& session)
{
    ShopAssistantAnswers a = DefaultAssistantAnswers(session);
    a.title = QStringLiteral("Kräuterstube Nord");
    a.company = QStringLiteral("Kräuterstube Nord GmbH");
    a.owner = QStringLiteral("Jana Nordmann");
    a.street = QStringLiteral("Hafenweg 3");
    a.postcode = QStringLiteral("24103");
    a.town = QStringLiteral("Kiel");
    a.email = QStringLiteral("info@kraeuterstube.example");
    a.phone = QStringLiteral("0431 1234");
    a.vatId = QStringLiteral("DE123456789");
    a.registerEntry = QStringLiteral("Amtsgericht Kiel, HRB 4711");
    a.standardVat = 7;
    a.shippingCost = 3.5;
    a.freeShippingFrom = 40;
    return a;
}

} // namespace

class TestShopAssistant : public QObject
{
    Q_OBJECT

private slots:
    void theAnswersFillTheImprintAndLeaveNoGap()
    {
        TempWorkspace workspace;
        ShopSession session(workspace.addShop(QStringLiteral("Kräuterstube"), false));
        ApplyAssistantAnswers(session, Filled(session));
        const QSqlDatabase db = session.database();
        const QString imprint =
            QueryValue(db, QStringLiteral("select Beschreibung from link where kennung=3")).toString();
        QVERIFY2(imprint.contains(QStringLiteral("Vertreten durch: Jana Nordmann")), qPrintable(imprint));
        QVERIFY(imprint.contains(
            QStringLiteral("Registergericht und Registernummer: Amtsgericht Kiel, HRB 4711")));
        QVERIFY(imprint.contains(QStringLiteral("Umsatzsteuer-Identifikationsnummer: DE123456789")));
        QCOMPARE(QueryValue(db, QStringLiteral("select Ort from link where kennung=3")).toString(),
                 QStringLiteral("Kiel"));
        QCOMPARE(QueryValue(db, QStringLiteral("select Email_Bestellung from shop")).toString(),
                 QStringLiteral("info@kraeuterstube.example"));
        // The standard rate id kept for the shop folder must point at a rate worth 7.
        QCOMPARE(QueryValue(db, QStringLiteral("select Wert from ust where id=?"),
                            {StandardVatRateId(db, session.shop().folder)})
                     .toDouble(),
                 7.0);
        // The free-shipping threshold lands on the domestic shipping row.
        QCOMPARE(QueryValue(db, QStringLiteral("select Versand_Entfall_Ab from versand where inland=true"))
                     .toDouble(),
                 40.0);
        QVERIFY(LoadDesign(session));
        QCOMPARE(session.values().get(QStringLiteral("ShopTitel")), QStringLiteral("Kräuterstube Nord"));
        // the check before publishing finds nothing left in the imprint
        const QStringList findings = CheckBeforePublishing(session);
        // No finding line mentions the imprint, so applying the answers filled all its gaps.
        QVERIFY2(!findings.join(u'\n').contains(QStringLiteral("Impressum")),
                 qPrintable(findings.join(u'\n')));
    }

    void aShopMadeWithTheAssistantIsPreviewedAtOnce()
    {
        TempWorkspace workspace;
        ShopSession session(workspace.addShop(QStringLiteral("Kräuterstube"), false));
        ShopAssistantAnswers answers = Filled(session);
        // A small business with no web address must still generate, and its standard rate id is
        // then 0.
        answers.smallBusiness = true;
        answers.webAddress.clear();
        ApplyAssistantAnswers(session, answers);
        // The category tree is loaded before generating, from the shop's tree file.
        QVERIFY(session.tree().LoadTree(session.shop().treeFile(), nullptr));
        SilentProgress progress;
        GenerationOptions preview;
        // Only the preview is generated, so the start page is read from the preview folder.
        preview.previewOnly = true;
        const GenerationResult result = GenerateShop(session, progress, preview);
        QVERIFY2(result.success, qPrintable(result.error));
        const QString start = ReadTextFile(session.shop().previewFolder() + QStringLiteral("/index.html"));
        QVERIFY(start.contains(QStringLiteral("Kräuterstube Nord")));
        QCOMPARE(StandardVatRateId(session.database(), session.shop().folder), 0);
    }

    void answersThatCannotBeTakenNameTheirField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("no shop name") << "title"
                                      << ""
                                      << "Feld „Name des Shops“";
        QTest::newRow("an e-mail without @") << "email"
                                             << "info.example"
                                             << "Feld „E-Mail“";
        QTest::newRow("a web address without http") << "web"
                                                    << "www.laden.example"
                                                    << "Feld „Internet-Adresse“";
    }

    void answersThatCannotBeTakenNameTheirField()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        TempWorkspace workspace;
        ShopSession session(workspace.addShop(QStringLiteral("Kräuterstube"), false));
        ShopAssistantAnswers a = Filled(session);
        (field == u"title" ? a.title : field == u"email" ? a.email : a.webAddress) = value;
        // The check's text must name the spoiled field; on failure the whole text is printed.
        QVERIFY2(CheckAssistantAnswers(a).contains(message), qPrintable(CheckAssistantAnswers(a)));
    }
};

QTEST_GUILESS_MAIN(TestShopAssistant)
#include "tst_shopassistant.moc"
