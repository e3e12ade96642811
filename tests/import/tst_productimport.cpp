// The import into a copy of the demo shop. Demo facts used: T-1001 "Assam Golden Tips" with the order numbers
// T-1001-100 and T-1001-250, linked to category 3; the VAT rates 19 (id 1) and 7 (id 2).

#include "importshop.h"

#include "db/categorytree.h"

#include <QDir>
#include <QImage>

using namespace velmora;
using namespace velmora::test;

namespace {

/// The test fields with the product's base content.
QList<ImportField> BaseContentFields()
{
    // Appends the two base-content columns after the six test columns, so a row carries a content
    // in column 7 and its unit in column 8.
    return TestImportFields() << ImportField{QStringLiteral("grundpreis_menge"), QStringLiteral("Füllmenge"),
                                             true}
                              << ImportField{QStringLiteral("grundpreis_einheit"), QStringLiteral("Einheit"),
                                             true};
}

// Reads a whole file so a test can compare its bytes before and after an import.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so two missing files compare equal.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The test fields with a property of the line's price row.
QList<ImportField> PropertyFields()
{
    // Appends a property name in column 7 and its options in column 8; both belong to the order
    // number in column 2 of the same line.
    return TestImportFields() << ImportField{QStringLiteral("eigenschaft_bezeichnung"),
                                             QStringLiteral("Eigenschaft der Bestellnummer"), true}
                              << ImportField{QStringLiteral("eigenschaft_optionen"),
                                             QStringLiteral("Optionen"), true};
}

/// A line refused with its message: the import stopped and product N-1 was not stored.
void CheckRefused(ImportShop& shop, const ImportResult& result, const QString& refusal)
{
    // A refused row must cancel the run. This relies on the refusal being the first recorded
    // prompt, so records() must not be empty here.
    QCOMPARE(result.outcome, ImportOutcome::Cancelled);
    const QString text = shop.prompter.records().first().text;
    // Only the start of the text is compared because the prompt adds the import statistics after
    // the message.
    QVERIFY2(text.startsWith(refusal), qPrintable(text));
    // An empty id means no product with that article number was stored.
    QVERIFY(shop.productIdOf(QStringLiteral("N-1")).isEmpty());
}

} // namespace

// QtTest runs each private slot as a test case and feeds the rows of its _data slot through
// QFETCH.
class TstProductImport : public QObject
{
    Q_OBJECT

private slots:
    // Each row is a whole file whose second line the import must refuse. The column holds the text
    // the warning has to start with.
    void aRowErrorAsksAndNoLeavesTheShopAsItWas_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("message");
        // The first row overwrites a product, so there is something to take back.
        const QByteArray first = "T-1001;;Geändert;9,90;;\n";
        // Both the article number and the order number are empty, and the message names the two
        // fields together.
        QTest::newRow("a row with neither number")
            << first + ";;Kaffee;2;;\n"
            << QStringLiteral("Erwartetes Datenfeld 'Artikelnummer / Bestellnummer' nicht gefunden!");
        // T-1001 already appeared in the first row, so the same article number in a later row
        // counts as a duplicate.
        QTest::newRow("an article number twice in the file")
            << first + "T-1001;;Noch einmal;2;;\n"
            << QStringLiteral("Artikelnummer 'T-1001' ist in Importdatei doppelt eingetragen!");
        // The field count is measured against the first row: "N-2;;Kaffee" has 3 fields where the
        // first row has 6.
        QTest::newRow("a row with fewer fields than the first")
            << first + "N-2;;Kaffee\n"
            << QStringLiteral("Der Datensatz in Zeile 2 hat 3 statt 6 Datenfelder!");
        QTest::newRow("a row with more fields than the first")
            << first + "N-2;;Kaffee;2;;;x\n"
            << QStringLiteral("Der Datensatz in Zeile 2 hat 7 statt 6 Datenfelder!");
        // T-1001-250 belongs to the demo product T-1001, so a new product may not take it.
        QTest::newRow("an order number another product has")
            << first + "N-2;T-1001-250;Kaffee;2;;\n"
            << QStringLiteral("Produkt mit BestellNr.: 'T-1001-250' existiert bereits!");
        // The picture path is absolute and leads out of the workspace folder.
        QTest::newRow("a picture outside the workspace")
            << first + "N-2;;Kaffee;2;;/etc/passwd\n"
            << QStringLiteral("Abbildung '/etc/passwd' liegt außerhalb des Arbeitsbereichs!");
        QTest::newRow("a negative price")
            << first + "N-2;;Kaffee;-5;;\n"
            << QStringLiteral(
                   "Zeile 2: Preis: Der Preis „-5,00“ ist ungültig: Geben Sie einen Preis von 0 bis "
                   "9.999.999,99 an!");
        // 10.000.000,00 is one cent above the largest allowed price of 9.999.999,99.
        QTest::newRow("a price beyond 9,999,999.99")
            << first + "N-2;;Kaffee;10.000.000,00;;\n"
            << QStringLiteral("Zeile 2: Preis: Der Preis „10.000.000,00“ ist ungültig");
        // Only the start is checked, so the way the huge number is written back in the message is
        // not fixed by this row.
        QTest::newRow("a price in scientific notation beyond the limit")
            << first + "N-2;;Kaffee;1e308;;\n"
            << QStringLiteral("Zeile 2: Preis: Der Preis „");
        // 255 characters is one more than the allowed 254.
        QTest::newRow("a name beyond 254 characters")
            << first + "N-2;;" + QByteArray(255, 'x') + ";2;;\n"
            << QStringLiteral("Zeile 2: Das Feld „Bezeichnung“ ist mit 255 Zeichen zu lang (höchstens 254).");
    }
    // Overwrite is on and the refusal is answered with no. The shop content must match the
    // snapshot, so the already-overwritten first row is taken back as well.
    void aRowErrorAsksAndNoLeavesTheShopAsItWas()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, message);
        ImportShop shop;
        const QString before = shop.content();
        ImportSettings settings;
        settings.overwrite = true;
        // Queues a "no" as the answer to the next question the import asks.
        shop.prompter.answer(false);
        const ImportResult result = shop.import(csv, settings, 3);

        QCOMPARE(result.outcome, ImportOutcome::Cancelled);
        const ScriptedPrompter::Record question = shop.prompter.records().first();
        QCOMPARE(question.caption, QStringLiteral("Warnung"));
        QVERIFY2(question.text.startsWith(message), qPrintable(question.text));
        // Lines in the prompt are split by \r. The statistics count both records but only the
        // first as imported and linked, since the second row stopped the run.
        QVERIFY(question.text.endsWith(QStringLiteral(
            "\r\rImport-Statistik\r\rDatensatzanzahl:  \t2\rDavon importiert: \t1\rDavon verknüpft:  "
            "\t1\r\rHinweis:\rDatenstruktur hat eventuell nicht das erwartete Format\r\rTrotzdem "
            "fortfahren?")));
        // Compares against the snapshot taken before the import, so any change from the first row
        // counts as a failure.
        QCOMPARE(shop.content(), before);
    }

    // Answering yes to the question about the row without numbers skips that row and keeps
    // importing the rest.
    void yesLeavesOutOnlyTheFaultyRow()
    {
        ImportShop shop;
        shop.prompter.answer(true);
        const ImportResult result = shop.import("N-1;;Tee;1;;\n;;Ohne Nummer;2;;\nN-3;;Kaffee;3;;");
        QCOMPARE(result.outcome, ImportOutcome::Completed);
        // Exactly the second line, which has no numbers, is skipped.
        QCOMPARE(result.skipped, 1);
        // With no category passed, the statistics carry no "Davon verknüpft" line, unlike the runs
        // that pass one.
        QCOMPARE(shop.prompter.lastText(),
                 QStringLiteral("Import-Statistik\r\rDatensatzanzahl:  \t3\rDavon importiert: \t2"));
        QVERIFY(!shop.productIdOf(QStringLiteral("N-1")).isEmpty());
        QVERIFY(!shop.productIdOf(QStringLiteral("N-3")).isEmpty());
        // The skipped row's name must not appear in any product.
        QCOMPARE(shop.count(QStringLiteral("select count(*) from produkt where Produktbezeichnung=?"),
                            {QStringLiteral("Ohne Nummer")}),
                 0);
    }

    // Each row gives the price and VAT cells as written in the file, then the amount and the VAT
    // rate name that should be stored.
    void numbersAndVatRates_data()
    {
        QTest::addColumn<QByteArray>("price");
        QTest::addColumn<QByteArray>("rate");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("rateName");
        // German format: the dot groups thousands and the comma marks decimals, so 1.234,50
        // becomes 1234.5.
        QTest::newRow("a German price with thousands")
            << QByteArray("1.234,50") << QByteArray("7") << 1234.5 << QStringLiteral("7 % MwSt.");
        // "12.5" is read as 12.5, not as a thousands group. The rate "7,0" matches the existing 7
        // % rate.
        QTest::newRow("a price with a decimal point")
            << QByteArray("12.5") << QByteArray("7,0") << 12.5 << QStringLiteral("7 % MwSt.");
        // The test deletes the 19 rate first, so "19,00 %" has to be created, and it keeps that
        // text as its name.
        QTest::newRow("a new rate written with decimals and a percent sign")
            << QByteArray("3") << QByteArray("19,00 %") << 3.0 << QStringLiteral("19,00 %");
        // "19 %" is written out with two decimals as well, so it gets the same name as the row
        // above.
        QTest::newRow("a new rate written with a blank and a percent sign")
            << QByteArray("3") << QByteArray("19 %") << 3.0 << QStringLiteral("19,00 %");
        // A price made of text is stored as 0, and an empty rate cell leaves the product without a
        // rate.
        QTest::newRow("a price holding text is 0")
            << QByteArray("auf Anfrage") << QByteArray() << 0.0 << QString();
    }
    void numbersAndVatRates()
    {
        QFETCH(QByteArray, price);
        QFETCH(QByteArray, rate);
        QFETCH(double, amount);
        QFETCH(QString, rateName);
        ImportShop shop;
        // Removing the demo's 19 rate forces the 19 rows to create a new rate instead of finding
        // one.
        RunStatement(shop.db, QStringLiteral("delete from ust where Wert=19"));
        // Two products with the same cells: the second has to reuse whatever the first one found
        // or created.
        const ImportResult result =
            shop.import("N-1;;Tee;" + price + ';' + rate + ";\nN-2;;Kaffee;" + price + ';' + rate + ";\n");
        QCOMPARE(result.outcome, ImportOutcome::Completed);
        // Each product gets one price row, and its order number falls back to the article number
        // because column 2 is empty.
        for (const char* number : {"N-1", "N-2"}) {
            const QString id = shop.productIdOf(QLatin1String(number));
            QCOMPARE(
                shop.value(QStringLiteral("select Betrag from preis where Produkt_Id=?"), {id}).toDouble(),
                amount);
            QCOMPARE(
                shop.value(QStringLiteral("select BestellNr from preis where Produkt_Id=?"), {id}).toString(),
                QLatin1String(number));
            // The join keeps only rates with an id above 0, so a product without a rate yields an
            // empty name.
            QCOMPARE(
                shop.value(QStringLiteral("select coalesce(u.Bezeichnung, '') from produkt p left join ust u "
                                          "on u.id=p.Umsatzsteuer_Id and u.id>0 where p.id=?"),
                           {id})
                    .toString(),
                rateName);
        }
        // Exactly one rate of that name after two rows shows that the second row did not create a
        // duplicate. The empty name stands for no rate and expects none.
        QCOMPARE(shop.count(QStringLiteral("select count(*) from ust where Bezeichnung=?"), {rateName}),
                 rateName.isEmpty() ? 0 : 1);
    }

    // A row's base content, its unit and the loose-goods flag; a non-empty refusal means the row
    // has to be rejected.
    void baseContentOfARow_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("storedUnit");
        QTest::addColumn<QByteArray>("loose");
        QTest::addColumn<bool>("storedLoose");
        // The unit is matched without regard to case and stored in lower case, so "KG" becomes
        // "kg".
        QTest::newRow("half a kilogram with a decimal comma")
            << QByteArray("0,5") << QByteArray("KG") << QString() << 0.5 << QStringLiteral("kg")
            << QByteArray() << false;
        // "qm" is an accepted spelling for m². A loose cell of "0" stores false.
        QTest::newRow("square metres written as qm")
            << QByteArray("0,36") << QByteArray("qm") << QString() << 0.36 << QStringLiteral("m²")
            << QByteArray("0") << false;
        // " Ja " still counts as yes, so blanks around the flag and its case do not matter.
        QTest::newRow("loose goods marked with ja") << QByteArray("1") << QByteArray("kg") << QString() << 1.0
                                                    << QStringLiteral("kg") << QByteArray(" Ja ") << true;
        // With an empty content, both quantity and unit are stored empty even though a unit was
        // given.
        QTest::newRow("no content is sold by the piece, whatever the unit says")
            << QByteArray() << QByteArray("g") << QString() << 0.0 << QString() << QByteArray() << false;
        QTest::newRow("a content that is no number")
            << QByteArray("viel") << QByteArray("g")
            << QStringLiteral("Zeile 1: Füllmenge 'viel' ist keine Zahl größer als 0!") << 0.0 << QString()
            << QByteArray() << false;
        // The message shows the unit already in lower case, so it is lowered before the lookup.
        QTest::newRow("a content without a known unit")
            << QByteArray("250") << QByteArray("Stück")
            << QStringLiteral("Zeile 1: Einheit 'stück' ist unbekannt (g, kg, ml, l, m, m² oder m³)!") << 0.0
            << QString() << QByteArray() << false;
    }
    void baseContentOfARow()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, unit);
        QFETCH(QString, refusal);
        QFETCH(double, quantity);
        QFETCH(QString, storedUnit);
        QFETCH(QByteArray, loose);
        QFETCH(bool, storedLoose);
        ImportShop shop;
        // Nine columns in all: the six test columns, content, unit and the loose-goods flag.
        const QList<ImportField> fields = BaseContentFields() << ImportField{
                                              QStringLiteral("lose_ware"), QStringLiteral("Lose Ware"), true};
        // A question is expected only for refused rows; "no" then cancels the run.
        if (!refusal.isEmpty())
            shop.prompter.answer(false);
        // Columns 5 and 6 (VAT, picture) stay empty, and the rest of the line fills columns 7 to
        // 9.
        const ImportResult result = shop.import(
            "N-1;;Tee;4,90;;;" + content + ';' + unit + ';' + loose + '\n', ImportSettings(), 0, fields);
        if (!refusal.isEmpty()) {
            CheckRefused(shop, result, refusal);
            return;
        }
        QCOMPARE(result.outcome, ImportOutcome::Completed);
        const QString id = shop.productIdOf(QStringLiteral("N-1"));
        QCOMPARE(
            shop.value(QStringLiteral("select grundpreis_menge from produkt where id=?"), {id}).toDouble(),
            quantity);
        QCOMPARE(
            shop.value(QStringLiteral("select grundpreis_einheit from produkt where id=?"), {id}).toString(),
            storedUnit);
        QCOMPARE(shop.value(QStringLiteral("select lose_ware from produkt where id=?"), {id}).toBool(),
                 storedLoose);
    }

    // A product's own delivery time is taken as typed, without the blanks around it; an empty cell leaves
    // the product to the shop's.
    void deliveryTimeOfARow()
    {
        // Seven columns: the six test columns plus the delivery time.
        ImportShop shop;
        const QList<ImportField> fields = TestImportFields()
                                          << ImportField{QStringLiteral("lieferzeit"),
                                                         QStringLiteral("Lieferzeit"), true};
        const ImportResult result =
            shop.import("N-1;;Tee;4,90;;; ca. 2 Wochen \nN-2;;Becher;2,00;;;\n", ImportSettings(), 0, fields);
        QCOMPARE(result.outcome, ImportOutcome::Completed);
        const auto stored = [&](const char* number) {
            return shop
                .value(QStringLiteral("select lieferzeit from produkt where id=?"),
                       {shop.productIdOf(QLatin1String(number))})
                .toString();
        };
        QCOMPARE(stored("N-1"), QStringLiteral("ca. 2 Wochen"));
        // A null QString compares equal to an empty one, so this accepts an empty or a null stored
        // value.
        QCOMPARE(stored("N-2"), QString());
    }

    // Content of one order number (price row) next to the product's own base content and unit.
    void contentOfThePriceRow_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<QByteArray>("rowContent");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<double>("storedRowContent");
        QTest::addColumn<QString>("storedUnit");
        // The product has no content of its own, yet the unit g is kept because the price row
        // gives 250.
        QTest::newRow("a package of 250 g in the product's unit")
            << QByteArray() << QByteArray("g") << QByteArray("250") << QString() << 250.0
            << QStringLiteral("g");
        // The product's 100 g does not get copied into the row: the row's own content stays 0.
        QTest::newRow("an empty row content leaves the product's content to the row")
            << QByteArray("100") << QByteArray("g") << QByteArray() << QString() << 0.0
            << QStringLiteral("g");
        // A row content of 0 is not above 0 and is refused. The line number is 2 because a filler
        // product comes first.
        QTest::newRow("a row content that is no number is refused with its line")
            << QByteArray() << QByteArray("g") << QByteArray("0")
            << QStringLiteral("Zeile 2: Füllmenge der Bestellnummer '0' ist keine Zahl größer als 0!") << 0.0
            << QString();
        // A row content needs the product's unit, and an empty unit is reported as ''.
        QTest::newRow("a row content needs the product's unit")
            << QByteArray() << QByteArray() << QByteArray("0,25")
            << QStringLiteral("Zeile 2: Einheit '' ist unbekannt (g, kg, ml, l, m, m² oder m³)!") << 0.0
            << QString();
    }
    void contentOfThePriceRow()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, unit);
        QFETCH(QByteArray, rowContent);
        QFETCH(QString, refusal);
        QFETCH(double, storedRowContent);
        QFETCH(QString, storedUnit);
        ImportShop shop;
        const QList<ImportField> fields = BaseContentFields()
                                          << ImportField{QStringLiteral("preis_grundpreis_menge"),
                                                         QStringLiteral("Füllmenge der Bestellnummer"), true};
        if (!refusal.isEmpty())
            shop.prompter.answer(false);
        const ImportResult result = shop.import("N-0;;Becher;4,90;;;;;\nN-1;N-1-250;Tee;4,90;;;" + content +
                                                    ';' + unit + ';' + rowContent + '\n',
                                                ImportSettings(), 0, fields);
        if (!refusal.isEmpty()) {
            CheckRefused(shop, result, refusal);
            return;
        }
        QCOMPARE(result.outcome, ImportOutcome::Completed);
        const QString id = shop.productIdOf(QStringLiteral("N-1"));
        QCOMPARE(shop.value(QStringLiteral("select grundpreis_menge from preis where BestellNr='N-1-250'"))
                     .toDouble(),
                 storedRowContent);
        QCOMPARE(
            shop.value(QStringLiteral("select grundpreis_einheit from produkt where id=?"), {id}).toString(),
            storedUnit);
    }

    // The GTIN column of a price row; rows with a refusal must be rejected.
    void gtinOfThePriceRow_data()
    {
        QTest::addColumn<QByteArray>("gtin");
        QTest::addColumn<QString>("refusal");
        // Blanks around the number are trimmed before it is checked and stored.
        QTest::newRow("a valid EAN-13 is stored with the row") << QByteArray(" 4006381333931 ") << QString();
        QTest::newRow("an empty column stores none") << QByteArray() << QString();
        // Only the last digit differs from the valid row above; the message names the check digit
        // that was expected.
        QTest::newRow("a wrong check digit is refused with its line and column")
            << QByteArray("4006381333932")
            << QStringLiteral(
                   "Zeile 1: Das Feld „EAN“ mit „4006381333932“ ist ungültig: Die Prüfziffer stimmt "
                   "nicht (erwartet 1).");
        // A number that a spreadsheet rewrote in exponent form is not read back as digits.
        QTest::newRow("a number a spreadsheet wrote in exponent form is refused")
            << QByteArray("4,00638E+12")
            << QStringLiteral("Zeile 1: Das Feld „EAN“ mit „4,00638E+12“ ist ungültig");
    }
    void gtinOfThePriceRow()
    {
        QFETCH(QByteArray, gtin);
        QFETCH(QString, refusal);
        ImportShop shop;
        const QList<ImportField> fields = TestImportFields()
                                          << ImportField{QStringLiteral("gtin"), QStringLiteral("EAN"), true};
        if (!refusal.isEmpty())
            shop.prompter.answer(false);
        // The order number N-1-A lets the test find the price row that should hold the GTIN.
        const ImportResult result =
            shop.import("N-1;N-1-A;Tee;4,90;;;" + gtin + '\n', ImportSettings(), 0, fields);
        if (!refusal.isEmpty()) {
            CheckRefused(shop, result, refusal);
            return;
        }
        QCOMPARE(result.outcome, ImportOutcome::Completed);
        QCOMPARE(shop.value(QStringLiteral("select gtin from preis where BestellNr='N-1-A'")).toString(),
                 QString::fromUtf8(gtin.trimmed()));
    }

    // A product's further price rows and properties stand in the lines after its first, with its article
    // number; anything else with a number already seen is the product given twice.
    void linesOfOneProduct_data()
    {
        // A whole file per row; each refusal is the start of one prompt in order, and stored lists
        // the expected price rows of N-1.
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("refusals");
        QTest::addColumn<QStringList>("stored");
        const QString twice = QStringLiteral("Artikelnummer 'N-1' ist in Importdatei doppelt eingetragen!");
        // A later line with the same article number and a new order number adds a price row. Each
        // entry reads: order number, amount, then Name=Options pairs.
        QTest::newRow("a second order number adds a price row")
            << QByteArray("N-1;N-1-A;Tee;4,90;;;;\nN-1;N-1-B;;9,80;;;;\n") << QStringList()
            << QStringList{QStringLiteral("N-1-A 4.9"), QStringLiteral("N-1-B 9.8")};
        // The same order number again only adds its property. The quoted options keep their line
        // break.
        QTest::newRow("the order number again with a property adds the property")
            << QByteArray("N-1;N-1-A;Tee;4,90;;;Größe;S\nN-1;N-1-A;;;;;Farbe;\"rot\ngrün|1,50\"\n")
            << QStringList() << QStringList{QStringLiteral("N-1-A 4.9 Größe=S Farbe=rot\ngrün|1,50")};
        // A property on a line with a new order number is attached to that new row.
        QTest::newRow("a property on a new order number goes with its row")
            << QByteArray("N-1;N-1-A;Tee;4,90;;;;\nN-1;N-1-B;;5;;;Dose;ja\n") << QStringList()
            << QStringList{QStringLiteral("N-1-A 4.9"), QStringLiteral("N-1-B 5 Dose=ja")};
        // Same article and order number and no property: the line adds nothing, so it counts as
        // the product given twice.
        QTest::newRow("a line that adds nothing is the product twice")
            << QByteArray("N-1;N-1-A;Tee;4,90;;;;\nN-1;N-1-A;;5;;;;\n") << QStringList{twice}
            << QStringList();
        // The lines of one product must follow one another; after N-2, N-1 counts as a duplicate.
        QTest::newRow("the product again after another one is twice")
            << QByteArray("N-1;N-1-A;Tee;4,90;;;;\nN-2;;Kaffee;3;;;;\nN-1;N-1-B;;5;;;;\n")
            << QStringList{twice} << QStringList();
        // The property has no price in its own line and no earlier line with the same order number
        // to attach to.
        QTest::newRow("a property without a price row is refused")
            << QByteArray("N-1;;Tee;;;;Größe;S\n")
            << QStringList{QStringLiteral(
                   "Zeile 1: Eigenschaft der Bestellnummer 'Größe' braucht einen Preis der "
                   "Zeile oder einer Zeile davor mit derselben Bestellnummer!")}
            << QStringList();
        // The first line is refused for its negative price, and the following line of N-1 is
        // refused because its first line was not imported.
        QTest::newRow("the lines after a refused first line are refused with it")
            << QByteArray("N-1;N-1-A;Tee;-5;;;;\nN-1;N-1-B;;5;;;;\n")
            << QStringList{QStringLiteral("Zeile 1: Preis: Der Preis"),
                           QStringLiteral(
                               "Zeile 2: Die erste Zeile von Artikelnummer 'N-1' wurde nicht importiert, "
                               "diese gehört zu ihr.")}
            << QStringList();
    }
    void linesOfOneProduct()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, refusals);
        QFETCH(QStringList, stored);
        ImportShop shop;
        // Answers yes to every refusal but the last and no to the last. The run gets past each
        // earlier question and cancels at the final one, which it has to reach.
        for (qsizetype i = 0; i < refusals.size(); ++i)
            shop.prompter.answer(i + 1 < refusals.size());
        const ImportResult result = shop.import(csv, ImportSettings(), 0, PropertyFields());
        // Each recorded prompt is matched against the expected refusal at the same position.
        for (qsizetype i = 0; i < refusals.size(); ++i)
            QVERIFY2(shop.prompter.records().at(i).text.startsWith(refusals.at(i)),
                     qPrintable(shop.prompter.records().at(i).text));
        if (!refusals.isEmpty()) {
            QCOMPARE(result.outcome, ImportOutcome::Cancelled);
            QVERIFY(shop.productIdOf(QStringLiteral("N-1")).isEmpty());
            return;
        }
        QCOMPARE(result.outcome, ImportOutcome::Completed);
        QCOMPARE(shop.pricesOf(QStringLiteral("N-1")), stored);
    }

    // The demo rows first get an old property 'Alt'. The file then gives T-1001-100 two new
    // properties over two lines, while T-1001-250 does not appear in the file.
    void overwritingReplacesThePropertiesOfTheRowsInTheFile()
    {
        ImportShop shop;
        // Adds one 'Alt' property to each of T-1001's two demo price rows, keyed to that row's id.
        RunStatement(shop.db,
                     QStringLiteral("insert into eigenschaft (Produkt_Id, Preis_Id, Bezeichnung, Optionen) "
                                    "select Produkt_Id, id, 'Alt', 'x' from preis where BestellNr in "
                                    "('T-1001-100', 'T-1001-250')"));
        ImportSettings settings;
        settings.overwrite = true;
        const ImportResult result = shop.import("T-1001;T-1001-100;Assam;7,00;;;Größe;S\n"
                                                "T-1001;T-1001-100;;;;;Menge;\"1\n2\"\n",
                                                settings, 0, PropertyFields());
        QCOMPARE(result.outcome, ImportOutcome::Completed);
        // T-1001-100 loses 'Alt' and keeps only the file's properties. T-1001-250 keeps its price
        // and 'Alt' because the file does not name it.
        QCOMPARE(shop.pricesOf(QStringLiteral("T-1001")),
                 (QStringList{QStringLiteral("T-1001-100 7 Größe=S Menge=1\n2"),
                              QStringLiteral("T-1001-250 15.9 Alt=x")}));
    }

    // A category cell per row, with the categories the product should be linked to and how many
    // tree nodes the import creates.
    void categoriesAreFoundOrMade_data()
    {
        QTest::addColumn<QByteArray>("paths");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("linked");
        QTest::addColumn<int>("made");
        // Lower-case names still find the existing "Tee > Grüner Tee", and nothing new is created.
        QTest::newRow("an existing category, without regard to case")
            << QByteArray("tee > grüner tee") << QString() << QStringList{QStringLiteral("Grüner Tee")} << 0;
        // A path may start at the root node named "Kategorien".
        QTest::newRow("a path from the categories node")
            << QByteArray("Kategorien > Kaffee") << QString() << QStringList{QStringLiteral("Kaffee")} << 0;
        // Oolong and Formosa are both missing, so two nodes are made.
        QTest::newRow("a missing category is made with its parents")
            << QByteArray("Tee > Oolong > Formosa") << QString() << QStringList{QStringLiteral("Formosa")}
            << 2;
        // A quoted cell holds one path per line. Only "Neu" is missing, so one node is made.
        QTest::newRow("one path a line") << QByteArray("\"Kaffee\nGeschenke > Neu\"") << QString()
                                         << QStringList{QStringLiteral("Kaffee"), QStringLiteral("Neu")} << 1;
        QTest::newRow("the pool node")
            << QByteArray("Datenpuffer") << QString() << QStringList{QStringLiteral("Datenpuffer")} << 0;
        QTest::newRow("nothing is made below the home page")
            << QByteArray("Startseite > Neu")
            << QStringLiteral(
                   "Zeile 1: Kategorien 'Startseite > Neu': Unter 'Startseite' können keine Kategorien "
                   "angelegt werden!")
            << QStringList() << 0;
        // The '%' in "100% Bio" is a character a category name may not contain.
        QTest::newRow("a name with a character categories may not have")
            << QByteArray("Tee > 100% Bio") << QStringLiteral("Zeile 1: Kategoriename unzulässig!")
            << QStringList() << 0;
    }
    void categoriesAreFoundOrMade()
    {
        QFETCH(QByteArray, paths);
        QFETCH(QString, refusal);
        QFETCH(QStringList, linked);
        QFETCH(int, made);
        ImportShop shop;
        // Snapshots of the node count and the tree file, to prove that refusals change neither of
        // them.
        const int before = shop.session->tree().nodeCount();
        const QByteArray treeFile = FileBytes(shop.session->shop().treeFile());
        const QList<ImportField> fields = TestImportFields()
                                          << ImportField{QStringLiteral("kategorien"),
                                                         QStringLiteral("Kategorien"), true};
        if (!refusal.isEmpty())
            shop.prompter.answer(false);
        const ImportResult result =
            shop.import("N-1;;Tee;4,90;;;" + paths + '\n', ImportSettings(), 0, fields);
        // Checked before branching, so refused rows must also leave the tree with its original
        // count; all of them expect 0 made.
        QCOMPARE(shop.session->tree().nodeCount(), before + made);
        if (!refusal.isEmpty()) {
            CheckRefused(shop, result, refusal);
            // The tree file must be byte-for-byte unchanged after a refused run.
            QCOMPARE(FileBytes(shop.session->shop().treeFile()), treeFile);
            return;
        }
        QCOMPARE(result.outcome, ImportOutcome::Completed);
        QStringList names;
        // Maps every linked category id to its node text through the loaded tree.
        for (QSqlQuery q = RunStatement(shop.db,
                                        QStringLiteral("select Kategorie_Id from zuordnung where "
                                                       "Produkt_Id=?"),
                                        {shop.productIdOf(QStringLiteral("N-1"))});
             q.next();)
            names << PlainNodeText(shop.session->tree().findById(q.value(0).toString())->text);
        // Sorted because the query gives no fixed order.
        names.sort();
        QCOMPARE(names, linked);
        // the tree file holds what the import made
        CategoryTree reread;
        QString error;
        QVERIFY(reread.LoadTree(shop.session->shop().treeFile(), &error));
        QCOMPARE(reread.nodeCount(), before + made);
    }

    void aCancelledImportTakesItsCategoriesBack()
    {
        ImportShop shop;
        const int before = shop.session->tree().nodeCount();
        const QList<ImportField> fields = TestImportFields()
                                          << ImportField{QStringLiteral("kategorien"),
                                                         QStringLiteral("Kategorien"), true};
        shop.prompter.answer(false);
        const ImportResult result =
            shop.import("N-1;;Tee;4,90;;;Neu > Neuer\nN-2;;Kaffee;-1;;;Neu\n", ImportSettings(), 0, fields);
        QCOMPARE(result.outcome, ImportOutcome::Cancelled);
        QCOMPARE(shop.session->tree().nodeCount(), before);
        // No link may be left pointing at a product that was rolled back.
        QCOMPARE(shop.count(
                     QStringLiteral("select count(*) from zuordnung where Produkt_Id not in (select id from "
                                    "produkt)")),
                 0);
    }

    // Without overwrite, the existing T-1001 keeps its name and its demo price of 6.9 but is still
    // linked to category 4, and N-1 is newly created and linked.
    void withoutOverwriteAnExistingProductIsOnlyLinked()
    {
        ImportShop shop;
        const QString existing = shop.productIdOf(QStringLiteral("T-1001"));
        const QString before = shop.content();
        // Empty settings leave overwrite off. The third argument 4 is the category that the checks
        // below find linked.
        const ImportResult result = shop.import("T-1001;T-1001-100;Umbenannt;99;7;\nN-1;;Neu;1;;\n", {}, 4);
        QCOMPARE(result.outcome, ImportOutcome::Completed);
        // Two records and one imported, yet two linked, since the existing product counts as
        // linked too.
        QCOMPARE(shop.prompter.lastText(), QStringLiteral("Import-Statistik\r\rDatensatzanzahl:  \t2\rDavon "
                                                          "importiert: \t1\rDavon verknüpft:  \t2"));
        QCOMPARE(shop.value(QStringLiteral("select Produktbezeichnung from produkt where id=?"), {existing})
                     .toString(),
                 QStringLiteral("Assam Golden Tips"));
        QCOMPARE(
            shop.value(QStringLiteral("select Betrag from preis where BestellNr='T-1001-100'")).toDouble(),
            6.9);
        QCOMPARE(
            shop.count(QStringLiteral("select count(*) from zuordnung where Kategorie_Id=4 and Produkt_Id=?"),
                       {existing}),
            1);
        QCOMPARE(
            shop.count(QStringLiteral("select count(*) from zuordnung where Kategorie_Id=4 and Produkt_Id=?"),
                       {shop.productIdOf(QStringLiteral("N-1"))}),
            1);
        // The shop did change, through the new product and the new links.
        QVERIFY(shop.content() != before);
    }

    // Overwrite with clearMissing empties the product fields the file does not feed and replaces
    // its price rows.
    void overwriteWithClearingEmptiesWhatTheFileDoesNotFeed()
    {
        ImportShop shop;
        const QString id = shop.productIdOf(QStringLiteral("T-1001"));
        ImportSettings settings;
        settings.overwrite = settings.clearMissing = true;
        // Four columns; Hersteller is marked false, and its value "Übersehen" ends up empty after
        // the import.
        const QList<ImportField> fields = {{"ArtikelNr", "Nr.", true},
                                           {"Produktbezeichnung", "Name", true},
                                           {"Betrag", "Preis", true},
                                           {"Hersteller", "Hersteller", false}};
        const ImportResult result = shop.import("T-1001;Assam neu;5,50;Übersehen\n", settings, 0, fields);
        QCOMPARE(result.outcome, ImportOutcome::Completed);
        QSqlQuery product = RunStatement(
            shop.db,
            QStringLiteral("select Produktbezeichnung, Untertitel, Hersteller, Umsatzsteuer_Id from produkt "
                           "where id=?"),
            {id});
        QVERIFY(product.next());
        QCOMPARE(product.value(0).toString(), QStringLiteral("Assam neu"));
        QCOMPARE(product.value(1).toString(), QString());
        QCOMPARE(product.value(2).toString(), QString());
        // The VAT column is not in the file, so the rate id is cleared to 0.
        QCOMPARE(product.value(3).toInt(), 0);
        QSqlQuery prices = RunStatement(
            shop.db, QStringLiteral("select BestellNr, Betrag from preis where Produkt_Id=?"), {id});
        QVERIFY(prices.next());
        // With no order-number column, the single new price row takes the article number, and the
        // demo's two rows are gone.
        QCOMPARE(prices.value(0).toString(), QStringLiteral("T-1001"));
        QCOMPARE(prices.value(1).toDouble(), 5.5);
        // Exactly one price row is left.
        QVERIFY(!prices.next());
    }

    // startLine 2 skips the header line. The file uses \r\n and quoted fields, and the last line
    // has no break.
    void quotedFieldsStartLineAndALastLineWithoutBreak()
    {
        ImportShop shop;
        ImportSettings settings;
        settings.startLine = 2;
        const ImportResult result = shop.import("Nr;Bestellnr;Name;Preis;MwSt;Bild\r\n"
                                                "N-1;;\"Tisch; groß\";1;;\r\n"
                                                "N-2;;\"Stuhl\r\nmit \"\"Lehne\"\"\";2;;",
                                                settings);
        QCOMPARE(result.outcome, ImportOutcome::Completed);
        QCOMPARE(result.statistics.imported, 2);
        // The header line was skipped, so no product "Nr" exists.
        QVERIFY(shop.productIdOf(QStringLiteral("Nr")).isEmpty());
        QCOMPARE(shop.value(QStringLiteral("select Produktbezeichnung from produkt where ArtikelNr='N-1'"))
                     .toString(),
                 QStringLiteral("Tisch; groß"));
        QCOMPARE(shop.value(QStringLiteral("select Produktbezeichnung from produkt where ArtikelNr='N-2'"))
                     .toString(),
                 QStringLiteral("Stuhl\r\nmit \"Lehne\""));
    }

    void theSameFileInEveryEncodingGivesTheSameShop()
    {
        // Every character in this text lies below U+0100, so each one fits in a single byte.
        const QString text = QStringLiteral("N-1;;Größe XL für Müßiggänger;1;;\r\nN-2;;Teeß;2;;\r\n");
        QByteArray windows;
        // Writes each character's code as one byte, which gives the Latin-1 form of the text.
        for (QChar c : text)
            windows += char(c.unicode());
        QStringList contents;
        // The same text as UTF-8, as UTF-8 with a byte order mark, and as single bytes; each run
        // starts from a fresh shop.
        for (const QByteArray& bytes : {text.toUtf8(), QByteArray("\xEF\xBB\xBF" + text.toUtf8()), windows}) {
            ImportShop shop(false);
            QCOMPARE(shop.import(bytes).outcome, ImportOutcome::Completed);
            QCOMPARE(
                shop.value(QStringLiteral("select Produktbezeichnung from produkt where ArtikelNr='N-1'"))
                    .toString(),
                QStringLiteral("Größe XL für Müßiggänger"));
            contents << shop.content();
        }
        // All three encodings must produce the same shop content.
        QCOMPARE(contents.at(1), contents.at(0));
        QCOMPARE(contents.at(2), contents.at(0));
    }

    void articleNumbersWithQuotesAndSemicolonsStayAsTheyAre()
    {
        ImportShop shop;
        // The first article number holds a quote, a semicolon and doubled quotes; the second is
        // made of quotes and "=".
        const ImportResult result = shop.import("\"O'Brien; \"\"7\"\"\";;Tee;1;;\n' or ''=';;Kaffee;2;;\n");
        QCOMPARE(result.outcome, ImportOutcome::Completed);
        QVERIFY(!shop.productIdOf(QStringLiteral("O'Brien; \"7\"")).isEmpty());
        QVERIFY(!shop.productIdOf(QStringLiteral("' or ''='")).isEmpty());
        // The count includes the two new products, and the check below shows that T-1001 kept its
        // demo name.
        QCOMPARE(shop.count(QStringLiteral("select count(*) from produkt")), 34);
        QCOMPARE(shop.value(QStringLiteral("select Produktbezeichnung from produkt where ArtikelNr='T-1001'"))
                     .toString(),
                 QStringLiteral("Assam Golden Tips"));
    }

    // tasse.png exists in the import folder but fehlt.png does not. Only the existing one is
    // copied, while both names are stored.
    void picturesAreCopiedOnRequestAndMissingOnesNamed()
    {
        ImportShop shop;
        // Creates the picture import folder if needed before a picture is saved into it.
        QVERIFY(ForceFolders(ImageImportFolder()));
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(ImageImportFolder() + QStringLiteral("/tasse.png")));
        ImportSettings settings;
        settings.copyPictures = true;
        const ImportResult result =
            shop.import("N-1;;Tasse;1;;tasse.png\nN-2;;Kanne;2;;fehlt.png\n", settings);
        QCOMPARE(result.outcome, ImportOutcome::Completed);
        QVERIFY(QFileInfo::exists(shop.shopFolder + QStringLiteral("/images/tasse.png")));
        QCOMPARE(shop.value(QStringLiteral("select Abbildung from produkt where ArtikelNr='N-1'")).toString(),
                 QStringLiteral("tasse.png"));
        QCOMPARE(shop.value(QStringLiteral("select Abbildung from produkt where ArtikelNr='N-2'")).toString(),
                 QStringLiteral("fehlt.png"));
        // A missing picture does not stop the import; it only leaves a notice naming its line.
        QCOMPARE(result.notices,
                 QStringList{QStringLiteral("Zeile 2: Abbildung 'fehlt.png' nicht gefunden.")});
        // The notices are shown in a warning as the last prompt.
        QCOMPARE(shop.prompter.records().last().kind, QStringLiteral("warning"));
    }

    // The first line overwrites T-1001 and copies a picture, then 149 more products follow, and
    // the progress object cancels partway through.
    void cancellingLeavesTheShopAndItsPicturesAsTheyWere()
    {
        ImportShop shop;
        QVERIFY(ForceFolders(ImageImportFolder()));
        QImage picture(4, 4, QImage::Format_RGB32);
        QVERIFY(picture.save(ImageImportFolder() + QStringLiteral("/tasse.png")));
        QByteArray csv = "T-1001;;Geändert;9;16;tasse.png\n";
        for (int i = 2; i <= 150; ++i)
            csv += "N-" + QByteArray::number(i) + ";;Produkt;1;;\n";
        const QString before = shop.content();
        ImportSettings settings;
        settings.overwrite = settings.copyPictures = true;
        // This progress object cancels the run; the checks below expect the whole import to be
        // undone.
        CancellingProgress progress(120);
        const ImportResult result = shop.import(csv, settings, 3, TestImportFields(), progress);

        QCOMPARE(result.outcome, ImportOutcome::Cancelled);
        QCOMPARE(shop.prompter.lastText(),
                 QStringLiteral("Der Import wurde abgebrochen, der Shop ist unverändert."));
        QCOMPARE(shop.content(), before);
        // The picture copied during the run is removed again on cancel.
        QVERIFY(!QFileInfo::exists(shop.shopFolder + QStringLiteral("/images/tasse.png")));
    }

    // Reads the preview and calls ImportProducts directly so the first confirmation question can
    // be answered no.
    void decliningTheFirstQuestionImportsNothing()
    {
        ImportShop shop;
        const QString before = shop.content();
        const ImportPreview preview =
            ReadImportPreview(shop.writeFile("N-1;;Tee;1;;\n"), TestImportFields(), ImportSettings());
        SilentProgress progress;
        shop.prompter.answer(false);
        // The context holds the session, the workspace path and category 0.
        const ImportResult result = ImportProducts(
            preview, ImportSettings(), {*shop.session, shop.workspace->path(), 0}, shop.prompter, progress);
        // NotStarted means the run stopped at the confirmation, before any row was handled.
        QCOMPARE(result.outcome, ImportOutcome::NotStarted);
        QVERIFY(
            shop.prompter.lastText().startsWith(QStringLiteral("Daten sollen nun importiert werden\r\r")));
        QCOMPARE(shop.content(), before);
    }
};

// Generates a main() that runs the test class without a GUI application. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TstProductImport)
#include "tst_productimport.moc"
