/*
 * Builds products from "name=options" text, runs OrderScriptProperties on them and compares its
 * JSON with what the cart would read, one data row per parsing rule.
 */
#include "generator/catalog.h"
#include "generator/orderscript.h"

#include <QJsonDocument>
#include <QtTest>

using namespace velmora;

// The order script refuses an order whose prices it cannot find again, so it has to read a product's
// options exactly as the cart does; a difference refuses honest orders.
class TestOrderScript : public QObject
{
    Q_OBJECT

private slots:
    void optionsAsTheCartReadsThem_data()
    {
        QTest::addColumn<QStringList>("properties"); // "name=option lines" with \n between options
        // QJsonObject sorts its keys, so "aufpreis" always comes before "wert". Surcharges are in
        // cents: "2,50" gives 250 and "+1.5" gives 150.
        QTest::addColumn<QString>("expected");       // compact JSON
        QTest::newRow("a surcharge with a decimal comma and an option without one")
            << QStringList{QStringLiteral("Farbe=Weiß\nRot|2,50")}
            << R"([{"name":"Farbe","optionen":[{"aufpreis":0,"wert":"Weiß"},{"aufpreis":250,"wert":"Rot"}]}])";
        QTest::newRow("a signed surcharge with a point and spaces around the value")
            << QStringList{QStringLiteral("Größe= XL | +1.5")}
            << R"([{"name":"Größe","optionen":[{"aufpreis":150,"wert":"XL"}]}])";
        QTest::newRow("text after the bar that is no amount costs nothing")
            << QStringList{QStringLiteral("Gravur=ja|auf Anfrage")}
            << R"([{"name":"Gravur","optionen":[{"aufpreis":0,"wert":"ja"}]}])";
        // Hinweis has no options, so reading stops there. Größe is missing from the result
        // although it is well formed.
        QTest::newRow("a property without options ends what the cart reads")
            << QStringList{QStringLiteral("Farbe=Rot|1"), QStringLiteral("Hinweis="),
                           QStringLiteral("Größe=L|2")}
            << R"([{"name":"Farbe","optionen":[{"aufpreis":100,"wert":"Rot"}]}])";
    }
    void optionsAsTheCartReadsThem()
    {
        QFETCH(QStringList, properties);
        QFETCH(QString, expected);
        CatalogPrice price;
        // section(u'=', 0, 0) takes the text before the first '='. section(u'=', 1) takes
        // everything after it, so an option text may itself hold '='.
        for (const QString& p : properties)
            price.properties.push_back(
                PropertyRow{.Bezeichnung = p.section(u'=', 0, 0), .Optionen = p.section(u'=', 1)});
        // The document is written compactly, so the expected text has no blanks or line breaks
        // between tokens.
        const QByteArray json = QJsonDocument(OrderScriptProperties(price)).toJson(QJsonDocument::Compact);
        QCOMPARE(QString::fromUtf8(json), expected);
    }
};

QTEST_GUILESS_MAIN(TestOrderScript)
#include "tst_orderscript.moc"
