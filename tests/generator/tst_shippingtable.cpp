/*
 * Checks that ShippingTableHtml turns a cart's shipping methods, cash-on-delivery fee and payment
 * options into an HTML table, a fee sentence and a payment paragraph. A data-driven test builds
 * CartData cases, each copied from an earlier one with one change, and pairs every case with its
 * expected table rows, fee sentence and payment line. The check function renders each case with
 * only the currency text set and compares the results. The Rows helper reduces the table to plain
 * lines so they can be compared. A separate test shows that shop-supplied names and labels come
 * out HTML-escaped.
 */
#include "generator/shippingtable.h"

#include <QRegularExpression>
#include <QtTest>

using namespace velmora;

// QTest::addColumn needs a registered metatype, so without this CartData could not be a data
// column.
Q_DECLARE_METATYPE(velmora::CartData)

namespace {

// Takes the price and free-from amounts in cents. A free-from of 0 is the case the table shows as
// a dash. The third field always gets the same fixed value here.
CartCharge Method(const QString& name, qint64 cents, qint64 freeFrom = 0)
{
    return CartCharge{name, cents, 1900, freeFrom};
}

/// The body rows of the table as "area | method | cost | free from", entities resolved.
QStringList Rows(const QString& html)
{
    // Each match yields the four cell texts of one body row, joined into a single line.
    QStringList rows;
    // The first two cells must be bare `<td>`, while the last two may carry attributes such as
    // class="betrag". The lazy captures stay inside one cell, and without DotMatchesEverything a
    // row must sit on one line to match.
    static const QRegularExpression row(QStringLiteral("<tr><td>(.*?)</td><td>(.*?)</td><td[^>]*>(.*?)</td>"
                                                       "<td[^>]*>(.*?)</td></tr>"));
    for (const QRegularExpressionMatch& m : row.globalMatch(html)) {
        QStringList cells;
        // &amp; is decoded last, so each entity is decoded only once: "Express &amp; Co" becomes
        // "Express & Co", but "&amp;nbsp;" would become "&nbsp;" rather than a blank.
        for (int i = 1; i <= 4; ++i)
            cells << m.captured(i)
                         .replace(QLatin1String("&nbsp;"), QLatin1String(" "))
                         .replace(QLatin1String("&ndash;"), QLatin1String("-"))
                         .replace(QLatin1String("&amp;"), QLatin1String("&"));
        rows << cells.join(QLatin1String(" | "));
    }
    return rows;
}

} // namespace

class TestShippingTable : public QObject
{
    Q_OBJECT

private slots:
    // Cases build on each other, so noForeign differs from countries only in auslandSichtbar, and
    // codAlways and codOff differ from cod in one field each.
    void writesTheShopsTerms_data()
    {
        QTest::addColumn<CartData>("cart");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("feeLine");
        QTest::addColumn<QString>("payments");

        CartData plain;
        plain.versandInland = {Method(QStringLiteral("DHL Paket"), 490)};
        // The flags are indexed by the enum value, so only Vorkasse is offered and the payment
        // line reads just "Vorkasse".
        plain.zahlungsweisen[size_t(Zahlungsweise::Vorkasse)] = true;
        QTest::newRow("one inland method without a free-from amount shows a dash")
            << plain << QStringList{QStringLiteral("Inland | DHL Paket | 4,90 EUR | -")} << QString()
            << QStringLiteral("Vorkasse");

        CartData countries = plain;
        // Cents are written with a decimal comma and two places: 490 gives "4,90 EUR" and 5000
        // gives "50,00 EUR".
        countries.versandInland = {Method(QStringLiteral("DHL Paket"), 490, 5000),
                                   Method(QStringLiteral("Express & Co"), 1290)};
        // Only with this flag set do the foreign methods appear, after all inland rows and
        // labelled "Ausland".
        countries.auslandSichtbar = true;
        countries.versandAusland = {Method(QStringLiteral("EU-Paket"), 1390, 15000),
                                    Method(QStringLiteral("Weltpaket"), 2990)};
        countries.zahlungsweisen[size_t(Zahlungsweise::Kreditkarte)] = true;
        // The card names follow "Kreditkarte" in parentheses, in the order given here.
        countries.kreditkarten = {QStringLiteral("Visa"), QStringLiteral("Mastercard")};
        QTest::newRow("inland and foreign methods with and without free-from amounts")
            << countries
            << QStringList{QStringLiteral("Inland | DHL Paket | 4,90 EUR | 50,00 EUR"),
                           QStringLiteral("Inland | Express & Co | 12,90 EUR | -"),
                           QStringLiteral("Ausland | EU-Paket | 13,90 EUR | 150,00 EUR"),
                           QStringLiteral("Ausland | Weltpaket | 29,90 EUR | -")}
            << QString() << QStringLiteral("Vorkasse, Kreditkarte (Visa, Mastercard)");

        CartData noForeign = countries;
        noForeign.auslandSichtbar = false;
        QTest::newRow("foreign methods stay out where foreign delivery is not offered")
            << noForeign
            << QStringList{QStringLiteral("Inland | DHL Paket | 4,90 EUR | 50,00 EUR"),
                           QStringLiteral("Inland | Express & Co | 12,90 EUR | -")}
            << QString() << QStringLiteral("Vorkasse, Kreditkarte (Visa, Mastercard)");

        CartData cod = plain;
        cod.zahlungsweisen[size_t(Zahlungsweise::Nachnahme)] = true;
        // 650 cents becomes "6,50&nbsp;EUR" and 10000 becomes "100,00&nbsp;EUR" in the fee
        // sentence. The expected payment line lists Nachnahme before Vorkasse, even though
        // Vorkasse was set first.
        cod.nachnahmeGebuehr = Method(QStringLiteral("Nachnahme"), 650, 10000);
        QTest::newRow("cash on delivery names its fee and from when it falls away")
            << cod << QStringList{QStringLiteral("Inland | DHL Paket | 4,90 EUR | -")}
            << QStringLiteral("Bei Zahlung per Nachnahme kommt eine Nachnahmegebühr von 6,50&nbsp;EUR hinzu, "
                              "ab einem Warenwert von 100,00&nbsp;EUR entfällt sie.")
            << QStringLiteral("Nachnahme, Vorkasse");

        CartData codAlways = cod;
        // A free-from of 0 drops the clause about the fee falling away, and the sentence ends
        // after "hinzu".
        codAlways.nachnahmeGebuehr->freeFromCents = 0;
        QTest::newRow("a cash-on-delivery fee that never falls away")
            << codAlways << QStringList{QStringLiteral("Inland | DHL Paket | 4,90 EUR | -")}
            << QStringLiteral("Bei Zahlung per Nachnahme kommt eine Nachnahmegebühr von 6,50&nbsp;EUR hinzu.")
            << QStringLiteral("Nachnahme, Vorkasse");

        CartData codOff = cod;
        // The fee stays in the cart, but with the payment method switched off no fee sentence may
        // appear.
        codOff.zahlungsweisen[size_t(Zahlungsweise::Nachnahme)] = false;
        QTest::newRow("a fee of cash on delivery not offered is not named")
            << codOff << QStringList{QStringLiteral("Inland | DHL Paket | 4,90 EUR | -")} << QString()
            << QStringLiteral("Vorkasse");
    }

    void writesTheShopsTerms()
    {
        QFETCH(CartData, cart);
        QFETCH(QStringList, rows);
        QFETCH(QString, feeLine);
        QFETCH(QString, payments);
        // All texts other than the currency keep their defaults, which is why the rows read
        // "Inland" and "Ausland".
        ShippingTableTexts texts;
        texts.currency = QStringLiteral("EUR");
        const QString html = ShippingTableHtml(cart, texts);
        QCOMPARE(Rows(html), rows);
        // Checks the word itself, not just the full sentence, so a fee sentence that appears when
        // none is expected also fails.
        QCOMPARE(html.contains(QStringLiteral("Nachnahmegebühr")), !feeLine.isEmpty());
        if (!feeLine.isEmpty())
            QVERIFY2(html.contains(feeLine), qPrintable(html));
        // The paragraph must match exactly, including its class and the "Zahlungsarten: " prefix.
        QVERIFY2(
            html.contains(QStringLiteral("<p class=\"zahlungsarten\">Zahlungsarten: %1</p>").arg(payments)),
            qPrintable(html));
    }

    // The method name, the currency and the area label each carry markup characters that must come
    // out escaped. A price of 0 still renders as "0,00".
    void escapesTheShopsTexts()
    {
        CartData cart;
        cart.versandInland = {Method(QStringLiteral("<b>Bote</b>"), 0)};
        ShippingTableTexts texts;
        texts.currency = QStringLiteral("<EUR>");
        // Replaces the default "Inland" label for the area column, so the ampersand in it must be
        // escaped too.
        texts.inland = QStringLiteral("Deutschland & Österreich");
        const QString html = ShippingTableHtml(cart, texts);
        QVERIFY2(html.contains(
                     QStringLiteral("<td>Deutschland &amp; Österreich</td><td>&lt;b&gt;Bote&lt;/b&gt;</td>"
                                    "<td class=\"betrag\">0,00&nbsp;&lt;EUR&gt;</td>")),
                 qPrintable(html));
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestShippingTable)
#include "tst_shippingtable.moc"
