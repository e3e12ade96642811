/*
 * Tests of the cart script generator. They compare the cart data lines of the demo shop with a
 * golden file and check how strings are escaped for script. They check that cart data are refused
 * without an inland shipping method or payment method, or with an unencrypted order address while
 * card data are taken. They also check that payment blocks not offered are removed from the
 * template. Database tests build a fresh demo database in a QTemporaryDir, and cleanup closes the
 * shop databases after each test function.
 */
#include "core/error.h"
#include "core/files.h"
#include "db/shopdatabase.h"
#include "generator/basketscript.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

/// A shop database built from the demo rows, followed by `changes`.
QSqlDatabase DemoDatabase(const QTemporaryDir& dir, const QString& changes = {})
{
    // The QTemporaryDir belongs to the caller and must outlive the returned handle; an empty
    // changes string skips the script.
    CreateShopDatabase(ShopDatabaseFile(dir.path()), DemoShopRowsSql());
    QSqlDatabase db = OpenShopDatabase(dir.path());
    if (!changes.isEmpty())
        RunSqlScript(db, changes);
    return db;
}

QString ErrorOf(const std::function<void()>& action)
{
    // An empty result means the action returned normally. Only VelmoraError is caught; other
    // exceptions pass through.
    try {
        action();
    } catch (const VelmoraError& error) {
        return error.message();
    }
    return {};
}

} // namespace

class TestBasketScript : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { CloseShopDatabases(); }

    void demoShopDataLinesMatchTheGoldenFile()
    {
        QTemporaryDir dir;
        const CartData data = LoadCartData(DemoDatabase(dir), 7);
        const QString golden =
            qEnvironmentVariable("VELMORA_FIXTURES") + QStringLiteral("/basket/demoshop-data.js");
        QCOMPARE(CartDataLines(data), ReadTextFile(golden));
    }

    void scriptStringsCannotBreakOut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("an apostrophe and a double quote")
            << QStringLiteral("Peter's \"Tee\"") << QStringLiteral("Peter\\'s \\\"Tee\\\"");
        QTest::newRow("a backslash") << QStringLiteral("a\\b") << QStringLiteral("a\\\\b");
        QTest::newRow("a closing script tag")
            << QStringLiteral("</script>") << QStringLiteral("\\x3C/script>");
        QTest::newRow("line breaks") << QStringLiteral("a\r\nb") << QStringLiteral("a\\r\\nb");
        QTest::newRow("the line and paragraph separators")
            << QStringLiteral("a\u2028b\u2029c") << QStringLiteral("a\\u2028b\\u2029c");
        QTest::newRow("a placeholder")
            << QStringLiteral("{SHOP_NAME}") << QStringLiteral("\\u007bSHOP_NAME\\u007d");
        QTest::newRow("umlauts and the euro sign")
            << QStringLiteral("Größe 5 €") << QStringLiteral("Größe 5 €");
    }
    void scriptStringsCannotBreakOut()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(ScriptString(text), escaped);
    }

    void aShippingNameWithAnApostropheStaysInsideItsString()
    {
        QTemporaryDir dir;
        // The doubled apostrophe in the SQL literal stores a single apostrophe, so the name
        // reaches CartDataLines as Hermes' Paket</script>.
        const CartData data = LoadCartData(
            DemoDatabase(dir, QStringLiteral(
                                  "update versand set versandart = 'Hermes'' Paket</script>' where id = 1")),
            0);
        QVERIFY(CartDataLines(data).contains(
            QStringLiteral("{name: 'Hermes\\' Paket\\x3C/script>', betrag: 490")));
    }

    void settingsWithoutWhichNoOrderIsTaken_data()
    {
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QString>("message");
        // The first row expects no message at all: the unchanged demo shop is accepted. The
        // expected messages break lines with \r.
        QTest::newRow("the demo shop passes") << QString() << QString();
        QTest::newRow("no inland shipping method")
            << QStringLiteral("delete from versand where inland = 1")
            << QStringLiteral("Es ist keine Versandart Inland definiert!\r\rÜberprüfen Sie dies unter:\r"
                              "Einrichtung/Versandarten..., Feld „Versandart Inland“");
        QTest::newRow("no payment method")
            << QStringLiteral(
                   "update shop set vorkasse_sichtbar = 0, rechnung_sichtbar = 0, nachnahme_sichtbar = 0, "
                   "lastschrift_sichtbar = 0, kreditkarte_sichtbar = 0, treuhand_sichtbar = 0")
            << QStringLiteral(
                   "Es muß mindestens eine Zahlungsweise aktiviert sein!\r\rÜberprüfen Sie dies unter:\r"
                   "Einrichtung/Zahlungsweisen..., Feld „Zahlungsweise“");
    }
    void settingsWithoutWhichNoOrderIsTaken()
    {
        QFETCH(QString, changes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const CartData data = LoadCartData(DemoDatabase(dir, changes), 0);
        QCOMPARE(ErrorOf([&] { CheckCartData(data); }), message);
    }

    void bankAndCardDataTravelOnlyEncrypted_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("debitOrCard");
        QTest::addColumn<bool>("refused");
        QTest::newRow("https with direct debit")
            << QStringLiteral("https://shop.example/bestellung.php") << true << false;
        QTest::newRow("http with direct debit")
            << QStringLiteral("http://shop.example/bestellung.php") << true << true;
        QTest::newRow("http without bank or card data")
            << QStringLiteral("http://shop.example/b.php") << false << false;
        QTest::newRow("http on the loopback address")
            << QStringLiteral("http://127.0.0.1:8080/b") << true << false;
        QTest::newRow("no address at all") << QString() << true << true;
        QTest::newRow("https only in the path") << QStringLiteral("ftp://x.example/https://") << true << true;
    }
    void bankAndCardDataTravelOnlyEncrypted()
    {
        QFETCH(QString, action);
        QFETCH(bool, debitOrCard);
        QFETCH(bool, refused);
        CartData data;
        data.orderAction = action;
        data.zahlungsweisen[size_t(Zahlungsweise::Rechnung)] = true;
        data.zahlungsweisen[size_t(Zahlungsweise::Kreditkarte)] = debitOrCard;
        const QString message = ErrorOf([&] { CheckOrderActionSecure(data); });
        QCOMPARE(!message.isEmpty(), refused);
        if (refused)
            QVERIFY(message.startsWith(
                QStringLiteral("Die Script-URL der Bestellung muss mit https:// beginnen!")));
    }

    void onlyTheOfferedPaymentMethodsStayInTheTemplate()
    {
        CartData data;
        data.zahlungsweisen[size_t(Zahlungsweise::Rechnung)] = true;
        data.zahlungsTexte[size_t(Zahlungsweise::Rechnung)] =
            QStringLiteral("Zahlbar in 14 Tagen.\r\n{SHOP_NAME}'s");
        QString text = QStringLiteral(
            "a{LASTSCHRIFT_START}L{LASTSCHRIFT_ENDE}{RECHNUNG_START}R='{TEXT_RECHNUNG_ZUSATZTEXT}'"
            "{RECHNUNG_ENDE}{KREDITKARTE_START}K{KREDITKARTE_ENDE}{KREDITKARTE_SWITCH_START}S"
            "{KREDITKARTE_SWITCH_ENDE}{AUSLAND_START}A{AUSLAND_ENDE}d={DEFAULT_ZAHLUNGSWEISE}"
            "{ARRAY_MWST_SAETZE}");
        FillBasketTemplate(text, data, {});
        QCOMPARE(text, QStringLiteral("aR='Zahlbar in 14 Tagen.\\x3Cbr>\\u007bSHOP_NAME\\u007d´s'd=2"));
    }
};

QTEST_GUILESS_MAIN(TestBasketScript)
#include "tst_basketscript.moc"
