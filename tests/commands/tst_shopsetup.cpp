#include "commands/shopsetup.h"

#include "core/error.h"
#include "core/files.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "design/designfiles.h"
#include "design/shopsession.h"
#include "generator/formfields.h"
#include "generator/generationrun.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

namespace {

/// A demo shop in a fresh workspace, opened with its design values loaded.
struct SetupShop
{
    SetupShop()
    {
        session = std::make_unique<ShopSession>(workspace.addShop(QStringLiteral("Teststube")));
        loaded = LoadDesign(*session);
    }
    QSqlDatabase db() const { return session->database(); }
    void run(const QString& sql, const QVariantList& values = {}) const { RunStatement(db(), sql, values); }
    /// Every row of the table, one text per row, for before/after comparisons.
    QStringList rows(const QString& table) const
    {
        QStringList result;
        QSqlQuery query =
            RunStatement(db(), QStringLiteral("select * from ") + table + QStringLiteral(" order by 1"));
        while (query.next()) {
            QStringList fields;
            for (int i = 0; i < query.record().count(); ++i)
                fields.append(query.value(i).toString());
            result.append(fields.join(u'|'));
        }
        return result;
    }
    QString fieldsText() const { return ReadTextFile(FieldsFilePath(session->shop().folder)); }

    TempWorkspace workspace;
    std::unique_ptr<ShopSession> session;
    bool loaded = false;
};

int IndexOfRate(const QList<VatRate>& rates, const QString& name)
{
    for (int i = 0; i < rates.size(); ++i)
        if (rates.at(i).bezeichnung == name)
            return i;
    return -1;
}

} // namespace

class TestShopSetup : public QObject
{
    Q_OBJECT

private slots:
    void amountsTypedByTheUser_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a price with thousands point and decimal comma") << "1.234,56" << 1234.56 << false;
        QTest::newRow("a rate with a decimal comma") << "19,5" << 19.5 << false;
        QTest::newRow("an amount with a decimal point") << "12.5" << 12.5 << false;
        QTest::newRow("an empty field is nothing") << "" << 0.0 << false;
        QTest::newRow("a negative amount is refused") << "-3" << 0.0 << true;
        QTest::newRow("letters are refused") << "abc" << 0.0 << true;
    }
    void amountsTypedByTheUser()
    {
        QFETCH(QString, typed);
        QFETCH(double, amount);
        QFETCH(bool, refused);
        try {
            QCOMPARE(ParseAmount(typed, QStringLiteral("Versandkosten")), amount);
            QVERIFY(!refused);
        } catch (const VelmoraError& error) {
            QVERIFY2(refused, qPrintable(error.message()));
            QVERIFY(error.message().contains(QStringLiteral("Versandkosten")));
        }
    }

    void dialogChecks()
    {
        QCOMPARE(CheckVatRate({0, QStringLiteral("  "), 19}),
                 QStringLiteral("Geben Sie eine Bezeichnung an!"));
        QVERIFY(!CheckVatRate({0, QStringLiteral("Hoch"), 100.01}).isEmpty());
        QVERIFY(CheckVatRate({0, QStringLiteral("Voll"), 100}).isEmpty());
        QCOMPARE(CheckShippingMethod({}), QStringLiteral("Geben Sie eine Bezeichnung an!"));
        QVERIFY(CheckShippingMethod({0, QStringLiteral("Bote"), 3.5, 1, false, 0}).isEmpty());
    }

    void orderAddressesBeforeSaving_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("bankData");
        QTest::addColumn<QString>("message"); // a part of it; empty when the save may go on
        QTest::newRow("an e-mail address without @ is refused")
            << "bestellung.example.org"
            << "https://example.org/order.php" << false << "keine gültige E-Mail";
        QTest::newRow("a script address that is none is refused")
            << "shop@example.org"
            << "order.php" << false << "keine gültige Internetadresse";
        QTest::newRow("plain http is refused while direct debit or cards are offered")
            << "shop@example.org"
            << "http://example.org/order.php" << true << "https://";
        QTest::newRow("plain http is taken without bank or card data")
            << "shop@example.org"
            << "http://example.org/order.php" << false << "";
        QTest::newRow("https is taken with bank data") << "shop@example.org"
                                                       << "https://example.org/order.php" << true << "";
    }
    void orderAddressesBeforeSaving()
    {
        QFETCH(QString, email);
        QFETCH(QString, action);
        QFETCH(bool, bankData);
        QFETCH(QString, message);
        ShopSetup setup;
        setup.shop.insert(QStringLiteral("Email_Bestellung"), email);
        setup.shop.insert(QStringLiteral("Bestellung_Action"), action);
        setup.shop.insert(QStringLiteral("Kreditkarte_Sichtbar"), bankData);
        const QString problem = CheckShopSetup(setup);
        if (message.isEmpty())
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        else
            QVERIFY2(problem.contains(message), qPrintable(problem));
    }

    void saveWritesEveryPartAndKeepsIds()
    {
        SetupShop shop;
        QVERIFY(shop.loaded);
        ScriptedPrompter prompter;
        shop.run(QStringLiteral("insert into ust (Bezeichnung, Wert, Spezial) values ('Keine', 0, 0)"));
        const QStringList auslandBefore = shop.rows(QStringLiteral("versand where inland=false"));

        ShopSetup setup = LoadShopSetup(*shop.session);
        QCOMPARE(IndexOfRate(setup.vatRates, QStringLiteral("Keine")), -1);
        const int full = IndexOfRate(setup.vatRates, QStringLiteral("19 % MwSt."));
        QVERIFY(full >= 0);
        const int fullId = setup.vatRates[full].id;
        setup.vatRates[full].wert = 20;
        setup.vatRates.append({0, QStringLiteral("Sondersatz"), 5.5});
        setup.inland.removeFirst();
        setup.inland.first().versandkosten = 6.4;
        setup.shop.insert(QStringLiteral("VText_Inland"), QStringLiteral("<b>\"Frei\" ab 50 €</b>"));
        setup.shop.insert(QStringLiteral("Nachnahmegebühr"), 7.25);
        setup.designTexts.insert(QStringLiteral("Shoptitel"), QStringLiteral("Röstwerk 'Nord'"));
        setup.fieldSwitches.insert(QStringLiteral("LIEFERADRESS_TELEFON_MUST"), true);
        setup.agreementVisible = true;
        setup.agreementText = QStringLiteral("Ich stimme zu.\nDanke.");
        setup.cards.first().sichtbar = !setup.cards.first().sichtbar;
        setup.success.bezeichnung = QStringLiteral("Vielen Dank!");
        QVERIFY(SaveShopSetup(*shop.session, setup));
        QVERIFY(prompter.records().isEmpty());

        const ShopSetup reloaded = LoadShopSetup(*shop.session);
        const int fullAfter = IndexOfRate(reloaded.vatRates, QStringLiteral("19 % MwSt."));
        QCOMPARE(reloaded.vatRates[fullAfter].id, fullId);
        QCOMPARE(reloaded.vatRates[fullAfter].wert, 20.0);
        QVERIFY(reloaded.vatRates.last().id > 0);
        QCOMPARE(reloaded.vatRates.last().bezeichnung, QStringLiteral("Sondersatz"));
        QCOMPARE(reloaded.inland, setup.inland);
        QCOMPARE(shop.rows(QStringLiteral("versand where inland=false")), auslandBefore);
        QCOMPARE(reloaded.text(QStringLiteral("VText_Inland")), QStringLiteral("<b>\"Frei\" ab 50 €</b>"));
        QCOMPARE(reloaded.shop.value(QStringLiteral("Nachnahmegebühr")).toDouble(), 7.25);
        QCOMPARE(reloaded.cards, setup.cards);
        QCOMPARE(reloaded.success, setup.success);
        QCOMPARE(QueryValue(shop.db(), QStringLiteral("select count(*) from ust where Bezeichnung='Keine'"))
                     .toInt(),
                 2);

        const FieldSettings fields = FieldSettings::load(FieldsFilePath(shop.session->shop().folder));
        QCOMPARE(fields.value(QStringLiteral("LIEFERADRESS_TELEFON_MUST")), QStringLiteral("1"));
        QCOMPARE(fields.value(QStringLiteral("AGREEMENT_VISIBLE")), QStringLiteral("1"));
        QCOMPARE(fields.value(QStringLiteral("AGREEMENT_TEXT")),
                 QStringLiteral("Ich stimme zu.{crlf}Danke."));
        QVERIFY(!fields.contains(QStringLiteral("ADRESS_NAME_VISIBLE")));

        // the title reaches the shop's globals.dat, so a fresh session sees it
        ShopSession fresh(shop.session->shop());
        QVERIFY(LoadDesign(fresh));
        QCOMPARE(fresh.values().get(QStringLiteral("Shoptitel")), QStringLiteral("Röstwerk 'Nord'"));
        QCOMPARE(reloaded, LoadShopSetup(fresh));
    }

    void aFailureInTheVatRewriteLeavesTheShopAsItWas()
    {
        SetupShop shop;
        QVERIFY(shop.loaded);
        // the database refuses the new rate after the old ones were marked and rewritten
        shop.run(QStringLiteral("create trigger refuse before insert on ust when new.Bezeichnung='Kaputt' "
                                "begin select raise(abort, 'Schreibfehler'); end"));
        const QStringList tables{QStringLiteral("ust"), QStringLiteral("versand"), QStringLiteral("shop"),
                                 QStringLiteral("kreditkarte"), QStringLiteral("link")};
        QHash<QString, QStringList> before;
        for (const QString& table : tables)
            before.insert(table, shop.rows(table));
        const QString fieldsBefore = shop.fieldsText();
        const QString titleBefore = shop.session->values().get(QStringLiteral("Shoptitel"));

        ShopSetup setup = LoadShopSetup(*shop.session);
        setup.vatRates.first().wert = 42;
        setup.vatRates.removeLast();
        setup.vatRates.append({0, QStringLiteral("Kaputt"), 3});
        setup.inland.clear();
        setup.shop.insert(QStringLiteral("Waehrung"), QStringLiteral("CHF"));
        setup.designTexts.insert(QStringLiteral("Shoptitel"), QStringLiteral("Neu"));
        setup.agreementVisible = !setup.agreementVisible;

        ScriptedPrompter prompter;
        QVERIFY(!SaveShopSetup(*shop.session, setup));
        QCOMPARE(prompter.records().size(), 1);
        QVERIFY(prompter.lastText().contains(QStringLiteral("Schreibfehler")));
        for (const QString& table : tables)
            QCOMPARE(shop.rows(table), before.value(table));
        QCOMPARE(shop.fieldsText(), fieldsBefore);
        QCOMPARE(shop.session->values().get(QStringLiteral("Shoptitel")), titleBefore);
    }

    void deletingAVatRateChecksItsUsers_data()
    {
        QTest::addColumn<QString>("setupSql"); // makes the rate "Prüfsatz" (id 90) used somewhere
        QTest::addColumn<QString>("hint");
        QTest::newRow("a rate used by a product and a shipping method names the product")
            << "update produkt set umsatzsteuer_id=90 where id=(select min(id) from produkt);"
               "update versand set umsatzsteuer_id=90 where id=(select min(id) from versand)"
            << "Produktverknüpfung vorhanden.";
        QTest::newRow("a rate used by a shipping method and the fee names the shipping method")
            << "update versand set umsatzsteuer_id=90 where id=(select min(id) from versand);"
               "update shop set Nachnahmegebühr_Ust_Id=90"
            << "Versandartverknüpfung vorhanden.";
        QTest::newRow("a rate used only by the cash-on-delivery fee names the fee")
            << "update shop set Nachnahmegebühr_Ust_Id=90"
            << "Nachnahmeverknüpfung vorhanden.";
        QTest::newRow("an unused rate is asked for and goes") << ""
                                                              << "";
    }
    void deletingAVatRateChecksItsUsers()
    {
        QFETCH(QString, setupSql);
        QFETCH(QString, hint);
        SetupShop shop;
        shop.run(
            QStringLiteral("insert into ust (id, Bezeichnung, Wert, Spezial) values (90, 'Prüfsatz', 9, 0)"));
        RunSqlScript(shop.db(), setupSql);
        ShopSetup setup = LoadShopSetup(*shop.session);
        const int index = IndexOfRate(setup.vatRates, QStringLiteral("Prüfsatz"));
        ScriptedPrompter prompter;
        if (hint.isEmpty()) {
            prompter.answer(false).answer(true);
            QVERIFY(!DeleteVatRate(*shop.session, setup.vatRates, index));
            QVERIFY(DeleteVatRate(*shop.session, setup.vatRates, index));
            QCOMPARE(IndexOfRate(setup.vatRates, QStringLiteral("Prüfsatz")), -1);
            QCOMPARE(prompter.lastText(),
                     QStringLiteral("Umsatzsteuersatz löschen\r\rUmsatzsteuersatz 'Prüfsatz' "
                                    "soll gelöscht werden!\r\rSind Sie sicher?"));
            QCOMPARE(prompter.records().last().caption, QStringLiteral("Bestätigung"));
        } else {
            QVERIFY(!DeleteVatRate(*shop.session, setup.vatRates, index));
            QCOMPARE(prompter.records().size(), 1);
            QCOMPARE(prompter.records().first().kind, QStringLiteral("error"));
            QCOMPARE(prompter.lastText(),
                     QStringLiteral("Umsatzsteuersatz löschen\r\rUmsatzsteuersatz 'Prüfsatz' "
                                    "kann nicht gelöscht werden!\r\rHinweis:\r") +
                         hint);
            QVERIFY(IndexOfRate(setup.vatRates, QStringLiteral("Prüfsatz")) >= 0);
        }
    }

    void leavingChangedDataAsksFirst()
    {
        SetupShop shop;
        ShopSetup setup = LoadShopSetup(*shop.session);
        const QStringList before = shop.rows(QStringLiteral("shop"));
        setup.shop.insert(QStringLiteral("Waehrung"), QStringLiteral("CHF"));
        ScriptedPrompter prompter;
        QCOMPARE(AskToSaveSetup(*shop.session, setup, false), LeaveChoice::Unchanged);
        prompter.answer(Answer::Cancel).answer(Answer::No).answer(Answer::Yes);
        QCOMPARE(AskToSaveSetup(*shop.session, setup, true), LeaveChoice::Stay);
        QCOMPARE(AskToSaveSetup(*shop.session, setup, true), LeaveChoice::Discarded);
        QCOMPARE(shop.rows(QStringLiteral("shop")), before);
        QCOMPARE(prompter.lastText(), QStringLiteral("Aktuelle Änderungen übernehmen?"));
        QCOMPARE(AskToSaveSetup(*shop.session, setup, true), LeaveChoice::Saved);
        QCOMPARE(LoadShopSetup(*shop.session).text(QStringLiteral("Waehrung")), QStringLiteral("CHF"));
    }

    void theGeneratedCartShowsTheNewFigures()
    {
        SetupShop shop;
        QVERIFY(shop.session->tree().LoadTree(shop.session->shop().treeFile(), nullptr));
        ShopSetup setup = LoadShopSetup(*shop.session);
        const int full = IndexOfRate(setup.vatRates, QStringLiteral("19 % MwSt."));
        setup.vatRates[full].bezeichnung = QStringLiteral("20 % MwSt.");
        setup.vatRates[full].wert = 20;
        setup.inland.first().versandkosten =
            ParseAmount(QStringLiteral("5,55"), QStringLiteral("Versandkosten"));
        setup.shop.insert(QStringLiteral("Nachnahme_Sichtbar"), true);
        setup.shop.insert(QStringLiteral("Nachnahmegebühr"), 8.4);
        setup.shop.insert(QStringLiteral("Nachnahmegebühr_Ust_Id"), setup.vatRates[full].id);
        QVERIFY(SaveShopSetup(*shop.session, setup));

        SilentProgress progress;
        const GenerationResult result = GenerateShop(*shop.session, progress);
        QVERIFY2(result.success, qPrintable(result.error));
        const QString cart =
            ReadTextFile(shop.session->shop().exportFolder() + QStringLiteral("/js/js_basket.js"));
        QVERIFY2(
            cart.contains(
                QStringLiteral("{name: '%1', betrag: 555, ust: 20.00,").arg(setup.inland.first().versandart)),
            qPrintable(cart.left(1500)));
        QVERIFY(cart.contains(QStringLiteral("betrag: 840, ust: 20.00,")));
        QVERIFY(cart.contains(QStringLiteral("{name: '20 % MwSt.', ust: 20.00}")));
    }

    void theOwnOrderScriptIsPublishedAndTheFormsPostToIt()
    {
        SetupShop shop;
        QVERIFY(shop.session->tree().LoadTree(shop.session->shop().treeFile(), nullptr));
        ShopSetup setup = LoadShopSetup(*shop.session);
        QVERIFY(!setup.orderScript);
        setup.orderScript = true;
        // the entered address is replaced, so a broken one does not stop the save
        setup.shop.insert(QStringLiteral("Bestellung_Action"), QStringLiteral("bestellung.php"));
        QVERIFY(CheckShopSetup(setup).isEmpty());
        QVERIFY(SaveShopSetup(*shop.session, setup));
        QVERIFY(shop.fieldsText().contains(QStringLiteral("BESTELLSCRIPT=1")));
        QVERIFY(LoadShopSetup(*shop.session).orderScript);

        ScriptedPrompter prompter;
        SilentProgress progress;
        shop.run(QStringLiteral("update shop set shop_url = ''"));
        GenerationResult result = GenerateShop(*shop.session, progress, {false, {}, {}});
        QVERIFY(!result.success);
        QVERIFY2(result.error.contains(QStringLiteral("Internet-Adresse des Shops")),
                 qPrintable(result.error));

        // the demo shop offers direct debit, and the script goes below the shop's address
        shop.run(QStringLiteral("update shop set shop_url = 'http://tee.example.org/shop/'"));
        result = GenerateShop(*shop.session, progress, {false, {}, {}});
        QVERIFY2(result.error.startsWith(QStringLiteral("Die Internet-Adresse des Shops muss mit https://")),
                 qPrintable(result.error));

        shop.run(QStringLiteral("update shop set shop_url = 'https://tee.example.org/shop/'"));
        result = GenerateShop(*shop.session, progress, {false, {}, {}});
        QVERIFY2(result.success, qPrintable(result.error));
        const QString exportFolder = shop.session->shop().exportFolder();
        QVERIFY(ReadTextFile(exportFolder + QStringLiteral("/js/js_basket.js"))
                    .contains(QStringLiteral("action: 'https://tee.example.org/shop/php/bestellung.php'")));
        for (const char* file : {"bestellung.php", "kontakt.php", "gemeinsam.php"})
            QVERIFY2(result.files.contains(QStringLiteral("php/") + QLatin1String(file)), file);
        // data files start by ending PHP, so the web server shows nothing of them
        for (const char* file : {"einstellungen.php", "preisliste.php"})
            QVERIFY(ReadTextFile(exportFolder + QStringLiteral("/php/") + QLatin1String(file))
                        .startsWith(QStringLiteral("<?php exit; ?>\n{")));
        const QString settings = ReadTextFile(exportFolder + QStringLiteral("/php/einstellungen.php"));
        QVERIFY(settings.contains(
            QStringLiteral("\"bestellungOk\": \"https://tee.example.org/shop/bestellung_io.html\"")));
        // PHP reads it before the script starts, so an oversized post shows no warning
        QVERIFY(ReadTextFile(exportFolder + QStringLiteral("/php/.user.ini"))
                    .contains(QStringLiteral("display_errors = Off")));

        // A lost fields.dat comes back from the default with the script still switched on.
        const QString fieldsFile = shop.session->shop().folder + QStringLiteral("/fields.dat");
        QVERIFY(QFile::remove(fieldsFile));
        result = GenerateShop(*shop.session, progress, {false, {}, {}});
        QVERIFY2(result.success, qPrintable(result.error));
        QVERIFY(shop.fieldsText().contains(QStringLiteral("BESTELLSCRIPT=1")));
        QVERIFY(result.files.contains(QStringLiteral("php/bestellung.php")));

        setup.orderScript = false;
        QVERIFY(!CheckShopSetup(setup).isEmpty());
        setup.shop.insert(QStringLiteral("Bestellung_Action"),
                          QStringLiteral("https://tee.example.org/b.php"));
        QVERIFY(SaveShopSetup(*shop.session, setup));
        QVERIFY(shop.fieldsText().contains(QStringLiteral("BESTELLSCRIPT=0")));
        // ... and switched off when the owner switched it off, though the last export still has it.
        QVERIFY(QFile::remove(fieldsFile));
        QVERIFY(EnsureFieldsFile(shop.session->shop().folder));
        QVERIFY(shop.fieldsText().contains(QStringLiteral("BESTELLSCRIPT=0")));
    }

    void fieldSwitchesAsDefaultLeaveTheShopsFile()
    {
        SetupShop shop;
        ShopSetup setup = LoadShopSetup(*shop.session);
        // Only the fax switch differs from the file written at 673, so the test can see that
        // switch land in the default file.
        setup.fieldSwitches.insert(QStringLiteral("ADRESS_FAX_VISIBLE"), false);
        const QString shopFields = shop.fieldsText();
        const QString defaultFile = shop.workspace.path() + QStringLiteral("/default-fields.dat");
        WriteTextFile(defaultFile, QStringLiteral("ADRESS_FAX_VISIBLE=1\nEIGENER_SCHALTER=7\n"));
        ScriptedPrompter prompter;
        // The queued yes answers the confirmation that SaveFieldSwitchesAsDefault asks for before
        // it writes.
        prompter.answer(true);
        QVERIFY(SaveFieldSwitchesAsDefault(setup, defaultFile));
        const FieldSettings written = FieldSettings::load(defaultFile);
        // The switch from the setup replaces the file's 1, while EIGENER_SCHALTER, which the setup
        // does not know, keeps its 7, and the shop's own fields.dat stays as it was.
        QCOMPARE(written.value(QStringLiteral("ADRESS_FAX_VISIBLE")), QStringLiteral("0"));
        QCOMPARE(written.value(QStringLiteral("EIGENER_SCHALTER")), QStringLiteral("7"));
        QCOMPARE(shop.fieldsText(), shopFields);
    }
};

QTEST_GUILESS_MAIN(TestShopSetup)
#include "tst_shopsetup.moc"
