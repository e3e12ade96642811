// The product editor's rules on a copy of the demo shop: the Save checks with their messages and answers,
// price rows with their order numbers, properties, a duplicate and the category link box.

#include "commands/producteditor.h"
#include "commands/shopsetup.h"
#include "core/fieldlimits.h"
#include "core/money.h"
#include "db/shopdatabase.h"
#include "db/shopstores.h"

#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QtTest>

#include <memory>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

// Registers Answer as a Qt metatype so that saveChecks_data can declare a column of it with
// QTest::addColumn<Answer> and saveChecks can QFETCH it.
Q_DECLARE_METATYPE(velmora::Answer)

namespace {

// The question Save asks first in these tests; the expected prompt lists in saveChecks and
// baseContentIsCheckedAndStored start with it, and any refusal message is expected right after it.
const QString SaveQuestion = QStringLiteral("Aktuelle Änderungen übernehmen?");

// Builds a price row from an order number and up to three price tiers, with the second and third
// tiers defaulting to zero quantity and zero amount; the id is left as PriceRow sets it, so
// callers that push a row straight into the working tables set it themselves. Amounts are in
// cents: Price(number, 725) is read back from preis.Betrag as 7.25 in
// orderNumbersAreUniqueAcrossProducts.
PriceRow Price(const QString& number, qint64 cents, int anzahl2 = 0, qint64 cents2 = 0, int anzahl3 = 0,
               qint64 cents3 = 0)
{
    PriceRow row;
    row.BestellNr = number;
    row.BetragCents = cents;
    row.Anzahl2 = anzahl2;
    row.Betrag2Cents = cents2;
    row.Anzahl3 = anzahl3;
    row.Betrag3Cents = cents3;
    return row;
}

} // namespace

class TestProductEditor : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a fresh workspace with a newly added shop and new stores set to that shop, so
    // what one test saves is not seen by the next.
    void init()
    {
        m_workspace = std::make_unique<TempWorkspace>();
        m_stores = std::make_unique<ShopStores>();
        m_stores->access.setShop(m_workspace->addShop(QStringLiteral("Teststube")));
    }
    // Releases the stores before the workspace whose shop they were set to, the reverse of the
    // order in init.
    void cleanup()
    {
        m_stores.reset();
        m_workspace.reset();
    }

    void saveChecks_data();
    void saveChecks();
    void baseContentIsCheckedAndStored_data();
    void baseContentIsCheckedAndStored();
    void priceRowContentIsCheckedAndStored_data();
    void priceRowContentIsCheckedAndStored();
    void priceRowsRoundTrip();
    void orderNumbersAreUniqueAcrossProducts();
    void propertiesNeedAPriceRow();
    void duplicateKeepsPricesAndProperties();
    void linkBoxAsksBeforeDeleting();
    void aNewProductTakesTheShopsStandardVatRate_data();
    void aNewProductTakesTheShopsStandardVatRate();

private:
    // Reads one value through the stores' database with the values bound to the query's
    // placeholders and returns it as text; the callers pass typed text such as order numbers only
    // as bound values.
    QString stored(const QString& sql, const QVariantList& values) const
    {
        return QueryValue(m_stores->access.database(), sql, values).toString();
    }
    // Like stored but returns an int; aNewProductTakesTheShopsStandardVatRate also uses it to read
    // a rate's id rather than a count.
    int count(const QString& sql, const QVariantList& values = {}) const
    {
        return QueryValue(m_stores->access.database(), sql, values).toInt();
    }

    std::unique_ptr<TempWorkspace> m_workspace;
    std::unique_ptr<ShopStores> m_stores;
};

// Each row edits demo product 1, whose article number is T-1001, and lists the answer to the Save
// question, the message expected after it, what Save returns, and the ArtikelNr left in the
// database.
void TestProductEditor::saveChecks_data()
{
    QTest::addColumn<QString>("artikelNr");
    QTest::addColumn<QString>("extraOrderNumber");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<QString>("storedArtikelNr");

    QTest::newRow("a changed article number is stored on Yes")
        << "T-1001-neu"
        << "" << Answer::Yes << "" << true << "T-1001-neu";
    // The quotes and comment dashes must be stored exactly, and saveChecks' counts at the end show
    // the preis table still holds its rows.
    QTest::newRow("text that looks like SQL is stored as typed")
        << "X'; drop table preis; --"
        << "" << Answer::Yes << "" << true << "X'; drop table preis; --";
    // Only spaces count as no article number, so the check looks past whitespace; the message
    // comes after the Save question and nothing is written.
    QTest::newRow("an empty article number is refused before anything is stored")
        << "   "
        << "" << Answer::Yes << "Geben Sie eine ArtikelNr. an!" << false << "T-1001";
    // T-1002-100 is a price row of another product; the count at the end of saveChecks finds it
    // exactly once.
    QTest::newRow("another product's order number in a price row is refused")
        << "T-1001"
        << "T-1002-100" << Answer::Yes << "Produkt mit BestellNr.: 'T-1002-100' existiert bereits!" << false
        << "T-1001";
    // Of the refusals, only this one carries the reset note, so saveChecks expects the editor to
    // have dropped its changes.
    QTest::newRow("another product's article number is refused and the changes are reset")
        << "T-1002"
        << "" << Answer::Yes
        << "Produkt mit ArtikelNr.: 'T-1002' existiert bereits!\n\nHinweis:\nDaten werden zurückgesetzt."
        << false << "T-1001";
    // No returns true, so the editor can go on, but the database keeps T-1001.
    QTest::newRow("No drops the changes and lets the editor go on")
        << "T-1001-neu"
        << "" << Answer::No << "" << true << "T-1001";
    // Cancel returns false with no further message, and the editor is still changing because the
    // empty message has no reset note.
    QTest::newRow("Cancel keeps the changes and the editor where it is")
        << "T-1001-neu"
        << "" << Answer::Cancel << "" << false << "T-1001";
}

void TestProductEditor::saveChecks()
{
    QFETCH(QString, artikelNr);
    QFETCH(QString, extraOrderNumber);
    QFETCH(Answer, answer);
    QFETCH(QString, message);
    QFETCH(bool, goesOn);
    QFETCH(QString, storedArtikelNr);

    ProductEditor editor(*m_stores);
    QVERIFY(editor.OpenProduct(1));
    // The description carries a percent sign, quotes and a double dash, which must pass through
    // Save alongside the article number.
    editor.change().ArtikelNr = artikelNr;
    editor.change().Produktbezeichnung = QStringLiteral("100% \"Assam\" -- frisch");
    if (!extraOrderNumber.isEmpty()) {
        // a row as a duplicate brings it along: the rows themselves are not checked when they arrive
        PriceRow row = Price(extraOrderNumber, 100);
        // A fresh id from the working tables keeps the row apart from product 1's two rows; the
        // row is appended directly, skipping AddPriceRow's check, so only Save can refuse the
        // duplicate.
        row.id = m_stores->products.workingTables().newRowId();
        m_stores->products.workingTables().prices << row;
    }

    // The prompter records every text shown and hands out the scripted answers in order; it is set
    // up before Save so the Save question gets the row's answer.
    ScriptedPrompter prompter;
    prompter.answer(answer);
    QCOMPARE(editor.Save(ProductEditor::SaveForm::YesNoCancel), goesOn);
    QStringList expected{SaveQuestion};
    if (!message.isEmpty())
        expected << message;
    QCOMPARE(prompter.texts(), expected);
    QCOMPARE(stored(QStringLiteral("select ArtikelNr from produkt where id=?"), {1}), storedArtikelNr);
    // a refused check keeps the changes for the user to mend; an engine refusal drops them
    QCOMPARE(editor.isChanging(), !goesOn && !message.contains(QStringLiteral("zurückgesetzt")));
    // the product's price rows survive every outcome
    QCOMPARE(count(QStringLiteral("select count(*) from preis where produkt_id=1")), 2);
    // The refused row with T-1002-100 was never stored, so only the other product's row holds that
    // number.
    QCOMPARE(count(QStringLiteral("select count(*) from preis where bestellnr='T-1002-100'")), 1);
}

// Each row types a base-price quantity and a unit into demo product 25; refused rows expect the
// product to stay sold by the piece, stored as 0 and an empty unit.
void TestProductEditor::baseContentIsCheckedAndStored_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("storedQuantity");
    QTest::addColumn<QString>("storedUnit");

    // Zero, negative numbers and words all get this one message.
    const QString notPositive = QStringLiteral("Geben Sie als Füllmenge eine Zahl größer als 0 an!");
    // The decimal comma is read as a decimal point, so "0,5" is stored as 0.5.
    QTest::newRow("half a kilogram with a decimal comma is stored") << "0,5"
                                                                    << "kg"
                                                                    << "" << 0.5 << "kg";
    QTest::newRow("a unit in capitals is stored in lower case") << "250"
                                                                << "G"
                                                                << "" << 250.0 << "g";
    QTest::newRow("zero is refused") << "0"
                                     << "g" << notPositive << 0.0 << "";
    QTest::newRow("a negative content is refused") << "-1"
                                                   << "g" << notPositive << 0.0 << "";
    QTest::newRow("words are refused") << "eine Dose"
                                       << "g" << notPositive << 0.0 << "";
    // A quantity without a unit is refused with the list of the units the field takes.
    QTest::newRow("a content without a unit is refused")
        << "250"
        << ""
        << "Wählen Sie eine Einheit für die Füllmenge (g, kg, ml, l, m, m² oder m³)!" << 0.0 << "";
    // Leaving both fields empty is no error and stores 0 with no unit.
    QTest::newRow("no content at all leaves the product sold by the piece") << ""
                                                                            << ""
                                                                            << "" << 0.0 << "";
}

void TestProductEditor::baseContentIsCheckedAndStored()
{
    QFETCH(QString, quantity);
    QFETCH(QString, unit);
    QFETCH(QString, message);
    QFETCH(double, storedQuantity);
    QFETCH(QString, storedUnit);

    // a product sold by the piece so far, whose price rows carry no content of their own
    const int biscuits = 25;
    ProductEditor editor(*m_stores);
    QVERIFY(editor.OpenProduct(biscuits));
    // The quantity goes in as text through the editor's own parser, while the unit is set on the
    // record directly.
    editor.SetBasePriceQuantityText(quantity);
    editor.change().grundpreis_einheit = unit;
    ScriptedPrompter prompter;
    prompter.answer(Answer::Yes);
    // Save returns true exactly for the rows that expect no message.
    QCOMPARE(editor.Save(ProductEditor::SaveForm::YesNoCancel), message.isEmpty());
    QStringList expected{SaveQuestion};
    if (!message.isEmpty())
        expected << message;
    QCOMPARE(prompter.texts(), expected);
    const std::optional<ProductRecord> stored = m_stores->products.LoadProduct(biscuits);
    QVERIFY(stored);
    // The record keeps the quantity in the _milli field, which is converted back with
    // QuantityFromMilli before it is compared with the row's double.
    QCOMPARE(QuantityFromMilli(stored->grundpreis_menge_milli), storedQuantity);
    QCOMPARE(stored->grundpreis_einheit, storedUnit);
    // the editor shows what the user typed until it is stored, then the stored quantity
    QCOMPARE(editor.BasePriceQuantityText(),
             message.isEmpty() ? BasePriceQuantityText(MilliFromQuantity(storedQuantity)) : quantity);
}

void TestProductEditor::priceRowContentIsCheckedAndStored_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("productUnit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("storedContent");

    const QString notPositive = QStringLiteral("Geben Sie als Füllmenge eine Zahl größer als 0 an!");
    QTest::newRow("a row content in the product's unit is stored") << "250"
                                                                   << "g"
                                                                   << "" << 250.0;
    QTest::newRow("a decimal comma is read") << "0,25"
                                             << "kg"
                                             << "" << 0.25;
    // Blank content is stored as 0, which the row name reads as taking the product's own content.
    QTest::newRow("an empty content means the product's") << "  "
                                                          << "g"
                                                          << "" << 0.0;
    QTest::newRow("zero is refused") << "0"
                                     << "g" << notPositive << 0.0;
    // "250 g" is refused with the same message as zero, so the field takes only a number.
    QTest::newRow("a unit typed into the content is refused") << "250 g"
                                                              << "g" << notPositive << 0.0;
    // This content passes AcceptPriceContent; the refusal comes only from Save, where the
    // product's missing unit is known.
    QTest::newRow("a row content on a product without a unit is refused")
        << "250"
        << ""
        << "Wählen Sie eine Einheit für die Füllmenge (g, kg, ml, l, m, m² oder m³)!" << 0.0;
}

// The content typed in the price dialog goes through the product field's check; Save needs the product's
// unit for it and stores it with the row.
void TestProductEditor::priceRowContentIsCheckedAndStored()
{
    QFETCH(QString, content);
    QFETCH(QString, productUnit);
    QFETCH(QString, message);
    QFETCH(double, storedContent);

    ProductEditor editor(*m_stores);
    editor.NewProduct();
    editor.change().ArtikelNr = QStringLiteral("F-1");
    editor.change().grundpreis_einheit = productUnit;
    ScriptedPrompter prompter;
    // AcceptPriceContent is static and judges the text alone, so a refusal here shows only its
    // message, with no Save question before it.
    const std::optional<qint64> accepted = ProductEditor::AcceptPriceContent(content);
    if (!accepted) {
        QCOMPARE(prompter.texts(), QStringList{message});
        return;
    }
    PriceRow row = Price(QStringLiteral("F-1-A"), 450);
    // The accepted value is stored on the row as it is, before AddPriceRow.
    row.grundpreis_menge_milli = *accepted;
    QVERIFY(editor.AddPriceRow(row));
    prompter.answer(Answer::Yes);
    QCOMPARE(editor.Save(ProductEditor::SaveForm::YesNoCancel), message.isEmpty());
    if (!message.isEmpty()) {
        // The unit message follows the Save question, so only the last text is compared.
        QCOMPARE(prompter.lastText(), message);
        return;
    }
    QCOMPARE(stored(QStringLiteral("select grundpreis_menge from preis where bestellnr=?"),
                    {QStringLiteral("F-1-A")})
                 .toDouble(),
             storedContent);
    // A second editor reads the row from the database, showing the content survived the save and
    // not just the first editor's working tables.
    ProductEditor reopened(*m_stores);
    QVERIFY(reopened.OpenProduct(editor.record().id));
    QCOMPARE(reopened.working().prices.first().grundpreis_menge_milli, MilliFromQuantity(storedContent));
}

void TestProductEditor::priceRowsRoundTrip()
{
    int id = 0;
    {
        ProductEditor editor(*m_stores);
        editor.NewProduct();
        // The caption tells a new product from an existing one; it changes after the first
        // successful save.
        QCOMPARE(editor.Caption(), QStringLiteral("Produkt hinzufügen"));
        // The surrounding spaces are not stored: the reopened record reads "N-1".
        editor.change().ArtikelNr = QStringLiteral("  N-1  ");
        editor.change().lose_ware = true;
        ScriptedPrompter prompter;
        PriceRow wrongGtin = Price(QStringLiteral("N-1-B"), 100);
        wrongGtin.gtin = QStringLiteral("12345678");
        // The refused GTIN shows exactly the text GtinProblem gives for it, and the row is not
        // added.
        QVERIFY(!editor.AddPriceRow(wrongGtin));
        QCOMPARE(prompter.lastText(), *GtinProblem(wrongGtin.gtin));
        // Three tiers: 1250 cents, 1190 at Anzahl2 3 and 1075 at Anzahl3 10; the padded order
        // number is stored as "N-1-A'; --", trimmed but with the quote and dashes kept.
        PriceRow first = Price(QStringLiteral(" N-1-A'; -- "), 1250, 3, 1190, 10, 1075);
        first.gtin = QStringLiteral("4006381333931");
        QVERIFY(editor.AddPriceRow(first));
        const int priceId = editor.working().prices.first().id;
        // answerText supplies the text for the property name prompt; the padded name is stored
        // trimmed as "Größe".
        prompter.answerText(QStringLiteral("  Größe  "));
        QVERIFY(editor.AddProperty(priceId));
        // Options can be edited once the price row has a property, unlike in
        // propertiesNeedAPriceRow.
        QVERIFY(editor.CanEditOptions(priceId));
        // Options are one text with a line per option and come back unchanged.
        editor.SetOptions(editor.working().properties.first().id, QStringLiteral("S\nM\nL"));
        prompter.answer(Answer::Yes);
        QVERIFY(editor.Save(ProductEditor::SaveForm::YesNoCancel));
        id = editor.record().id;
        QVERIFY(id > 0);
        QCOMPARE(editor.Caption(), QStringLiteral("Produkt bearbeiten"));
    }
    ProductEditor editor(*m_stores);
    QVERIFY(editor.OpenProduct(id));
    QCOMPARE(editor.record().ArtikelNr, QStringLiteral("N-1"));
    // The product's date is set to the day of the save.
    QCOMPARE(editor.record().Datum, QDate::currentDate());
    QVERIFY2(editor.record().lose_ware, "the loose-goods flag is stored with the product");
    QCOMPARE(editor.working().prices.size(), 1);
    const PriceRow price = editor.working().prices.first();
    QCOMPARE(price.BestellNr, QStringLiteral("N-1-A'; --"));
    QCOMPARE(price.BetragCents, 1250);
    QCOMPARE(price.Anzahl2, 3);
    QCOMPARE(price.Betrag2Cents, 1190);
    QCOMPARE(price.Anzahl3, 10);
    QCOMPARE(price.Betrag3Cents, 1075);
    QCOMPARE(price.gtin, QStringLiteral("4006381333931"));
    // Properties are looked up through the id of the price row they belong to.
    const QList<PropertyRow> properties = editor.working().propertiesOf(price.id);
    QCOMPARE(properties.size(), 1);
    QCOMPARE(properties.first().Bezeichnung, QStringLiteral("Größe"));
    QCOMPARE(properties.first().Optionen, QStringLiteral("S\nM\nL"));
}

void TestProductEditor::orderNumbersAreUniqueAcrossProducts()
{
    ProductEditor editor(*m_stores);
    QVERIFY(editor.OpenProduct(1));
    const int ownRow = editor.working().prices.first().id;
    const QString ownNumber = editor.working().prices.first().BestellNr;
    const QString tail = QStringLiteral("\n\nHinweis:\nDaten werden zurückgesetzt.");

    ScriptedPrompter prompter;
    // Editing a row while keeping its own order number passes without any prompt.
    QVERIFY2(editor.EditPriceRow(ownRow, Price(ownNumber, 725)), "a row keeps its own number");
    QVERIFY(prompter.texts().isEmpty());

    // Another product's number is refused when editing, with the reset note appended.
    QVERIFY(!editor.EditPriceRow(ownRow, Price(QStringLiteral("T-1002-100"), 100)));
    QCOMPARE(prompter.lastText(),
             QStringLiteral("Produkt mit BestellNr.: 'T-1002-100' existiert bereits!") + tail);
    QVERIFY(!editor.AddPriceRow(Price(QStringLiteral("T-1002-100"), 100)));
    // Adding a row with that number is refused too, shown as an information rather than an error.
    QCOMPARE(prompter.records().last().kind, QStringLiteral("information"));

    const QString otherOwn = editor.working().prices.at(1).BestellNr;
    // The product's own second row's number is refused as an error with the reset note, so numbers
    // must be unique within a product as well.
    QVERIFY(!editor.EditPriceRow(ownRow, Price(otherOwn, 100)));
    QCOMPARE(prompter.records().last().kind, QStringLiteral("error"));
    QCOMPARE(prompter.lastText(),
             QStringLiteral("Produkt mit BestellNr.: '%1' existiert bereits!").arg(otherOwn) + tail);

    QString empty = QStringLiteral("   ");
    // A blank order number is refused by the static check before any row is built.
    QVERIFY(!ProductEditor::AcceptPriceEntry(empty));
    QCOMPARE(prompter.lastText(), QStringLiteral("Geben Sie eine BestellNr. an!"));

    // Only the accepted edit remains, so Save stores 7.25 for the product's own number and leaves
    // the other product's row alone.
    prompter.answer(Answer::Yes);
    QVERIFY(editor.Save(ProductEditor::SaveForm::YesNoCancel));
    QCOMPARE(stored(QStringLiteral("select Betrag from preis where bestellnr=?"), {ownNumber}).toDouble(),
             7.25);
    QCOMPARE(count(QStringLiteral("select count(*) from preis where bestellnr='T-1002-100'")), 1);
}

void TestProductEditor::propertiesNeedAPriceRow()
{
    ProductEditor editor(*m_stores);
    editor.NewProduct();
    editor.change().ArtikelNr = QStringLiteral("OHNE-PREIS");
    ScriptedPrompter prompter;
    // -1 is no price row's id; without a price row a property cannot be added.
    QVERIFY(!editor.AddProperty(-1));
    QCOMPARE(prompter.lastText(), QStringLiteral("Geben Sie einen Betrag an!"));
    QVERIFY(editor.AddPriceRow(Price(QStringLiteral("OP-1"), 200)));
    // The price row exists but has no property yet, so its options cannot be edited.
    QVERIFY(!editor.CanEditOptions(editor.working().prices.first().id));
    QCOMPARE(prompter.lastText(), QStringLiteral("Geben Sie eine Eigenschaft an!"));
    // With the only price row deleted, the product still saves, here with the YesNo form of the
    // question.
    editor.DeletePriceRow(editor.working().prices.first().id);
    prompter.answer(Answer::Yes);
    QVERIFY2(editor.Save(ProductEditor::SaveForm::YesNo), "a product without price rows saves");
    QCOMPARE(count(QStringLiteral("select count(*) from produkt where ArtikelNr='OHNE-PREIS'")), 1);
}

void TestProductEditor::duplicateKeepsPricesAndProperties()
{
    // Demo product 14 is used because it has properties, as checked below.
    const int source = 14;
    const int sourcePrices = count(QStringLiteral("select count(*) from preis where produkt_id=?"), {source});
    const int sourceProperties =
        count(QStringLiteral("select count(*) from eigenschaft where produkt_id=?"), {source});
    QVERIFY(sourceProperties > 0);

    ProductEditor editor(*m_stores);
    QVERIFY(editor.DuplicateOf(source));
    // A duplicate starts in Insert state with no article number but the source's description,
    // price rows and properties.
    QCOMPARE(editor.state(), ProductEditor::State::Insert);
    QVERIFY(editor.record().ArtikelNr.isEmpty());
    QCOMPARE(editor.record().Produktbezeichnung,
             stored(QStringLiteral("select Produktbezeichnung from produkt where id=?"), {source}));
    QCOMPARE(editor.working().prices.size(), sourcePrices);
    QCOMPARE(editor.working().properties.size(), sourceProperties);

    ScriptedPrompter prompter;
    editor.change().ArtikelNr = QStringLiteral("DUP-1");
    prompter.answer(Answer::Yes);
    // The copied rows keep product 14's order numbers, so Save refuses and the editor stays in
    // Insert state.
    QVERIFY2(!editor.Save(ProductEditor::SaveForm::YesNoCancel), "the copied order numbers collide");
    QVERIFY(prompter.lastText().startsWith(QStringLiteral("Produkt mit BestellNr.: '")));
    QCOMPARE(editor.state(), ProductEditor::State::Insert);

    // The loop runs over a copy because EditPriceRow changes the rows in the working tables.
    const QList<PriceRow> rows = editor.working().prices;
    for (const PriceRow& row : rows) {
        PriceRow renamed = row;
        // Appending "-D" gives each row a number no other product holds, so the next save
        // succeeds.
        renamed.BestellNr = row.BestellNr + QStringLiteral("-D");
        QVERIFY(editor.EditPriceRow(row.id, renamed));
    }
    prompter.answer(Answer::Yes);
    QVERIFY(editor.Save(ProductEditor::SaveForm::YesNoCancel));
    const int id = editor.record().id;
    QVERIFY(id != source);
    QCOMPARE(count(QStringLiteral("select count(*) from preis where produkt_id=?"), {id}), sourcePrices);
    // each copied row keeps the content of its package
    QCOMPARE(stored(QStringLiteral("select group_concat(grundpreis_menge, ' ') from (select grundpreis_menge "
                                   "from preis where produkt_id=? order by id)"),
                    {id}),
             stored(QStringLiteral("select group_concat(grundpreis_menge, ' ') from (select grundpreis_menge "
                                   "from preis where produkt_id=? order by id)"),
                    {source}));
    // Counting through the join shows each copied property points at a price row of the new
    // product rather than at one of product 14's.
    QCOMPARE(count(QStringLiteral("select count(*) from eigenschaft e join preis p on p.id=e.preis_id "
                                  "where e.produkt_id=? and p.produkt_id=?"),
                   {id, id}),
             sourceProperties);
    // The source still has all its price rows after the copy is saved.
    QCOMPARE(count(QStringLiteral("select count(*) from preis where produkt_id=?"), {source}), sourcePrices);
}

void TestProductEditor::linkBoxAsksBeforeDeleting()
{
    // The editor is given a category, id "3" with an ampersand in its name, which makes the link
    // box visible for product 1.
    ProductEditor editor(*m_stores, EditorCategory{QStringLiteral("3"), QStringLiteral("Tee & Kaffee")});
    QVERIFY(editor.OpenProduct(1));
    QVERIFY(editor.linkBoxVisible());
    // The box text doubles the ampersand, while the deletion question at the close shows it
    // single.
    QCOMPARE(editor.LinkBoxText(), QStringLiteral("Verknüpfung für Kategorie 'Tee && Kaffee' erstellen"));
    // Unchecking the box asks for product 1's link to category 3 to be deleted when the editor
    // closes.
    editor.SetLinkChecked(false);

    ScriptedPrompter prompter;
    // Answers are handed out in order: No to the first prompt and Cancel to the next, which is the
    // deletion question checked as the last text.
    prompter.answer(Answer::No).answer(Answer::Cancel);
    QVERIFY2(!editor.CloseWithOk(), "Cancel keeps the editor open");
    QCOMPARE(
        prompter.texts().last(),
        QStringLiteral("Verknüpfung löschen\n\nVerknüpfung für Produkt mit ArtikelNr.: 'T-1001' in Kategorie "
                       "'Tee & Kaffee' soll gelöscht werden!\n\nSind Sie sicher?"));
    // After Cancel the link row is still there.
    QCOMPARE(count(QStringLiteral("select count(*) from zuordnung where kategorie_id=3 and produkt_id=1")),
             1);

    prompter.answer(Answer::Yes);
    // With Yes queued, closing succeeds and the link row is gone.
    QVERIFY(editor.CloseWithOk());
    QCOMPARE(count(QStringLiteral("select count(*) from zuordnung where kategorie_id=3 and produkt_id=1")),
             0);
}

// Each row gives a statement to run first, the rate name to set as standard, and the rate name a
// new product is expected to get.
void TestProductEditor::aNewProductTakesTheShopsStandardVatRate_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("rate");
    // In the demo shop with no choice made, the first rate above zero is 19 % MwSt.
    QTest::newRow("without a choice the first rate above zero") << QString() << QString() << "19 % MwSt.";
    QTest::newRow("the rate the trader chose as standard") << QString() << "7 % MwSt."
                                                           << "7 % MwSt.";
    // Setting every rate to zero leaves no rate above zero, and a new product gets Keine.
    QTest::newRow("a shop that charges no VAT starts at Keine")
        << "update ust set Wert=0 where id > 0" << QString() << "Keine";
}

void TestProductEditor::aNewProductTakesTheShopsStandardVatRate()
{
    QFETCH(QString, change);
    QFETCH(QString, chosen);
    QFETCH(QString, rate);
    if (!change.isEmpty())
        RunStatement(m_stores->access.database(), change);
    if (!chosen.isEmpty())
        SetStandardVatRateId(m_stores->access.shop().folder,
                             count(QStringLiteral("select id from ust where Bezeichnung=?"), {chosen}));
    ProductEditor editor(*m_stores);
    editor.NewProduct();
    // The new record's rate id is turned back into its name for the comparison.
    QCOMPARE(
        stored(QStringLiteral("select Bezeichnung from ust where id=?"), {editor.record().Umsatzsteuer_Id}),
        rate);
}

// The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestProductEditor)
#include "tst_producteditor.moc"
