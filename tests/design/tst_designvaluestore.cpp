/*
 * Tests the design key table and the value store: how many keys each of the three files has and in
 * what order, the built-in defaults, lookup by name without case, line-break encoding and the font
 * choice lists. One ShopSession member serves every test function, and init resets its values
 * before each one, so a value set in one test never reaches the next.
 */
#include "design/designkeys.h"
#include "design/designvaluestore.h"
#include "design/shopsession.h"

#include <QtTest>

using namespace velmora;

class TestDesignValueStore : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before every test function, and m_session is shared, so earlier sets must
    // be undone here.
    void init() { m_session.values().resetToDefaults(); }

    void keyTableHoldsEveryKeyOfTheThreeFiles()
    {
        const DesignKeyTable& table = DesignKeyTable::instance();
        // endOf minus firstOf gives each file's key count, and the three counts add up to count(),
        // so every key in the table belongs to exactly one file.
        QCOMPARE(table.endOf(DesignKeyFile::Design) - table.firstOf(DesignKeyFile::Design), 1455);
        QCOMPARE(table.endOf(DesignKeyFile::Globals) - table.firstOf(DesignKeyFile::Globals), 159);
        QCOMPARE(table.endOf(DesignKeyFile::Defaults) - table.firstOf(DesignKeyFile::Defaults), 2);
        QCOMPARE(table.count(), 1455 + 159 + 2);
        // Loading order starts with the font attributes of the first element and ends with the page size
        // of long categories, after the advert line.
        QCOMPARE(table.at(0).name, QStringLiteral("FontInput"));
        // PosWerbungRight and ProdukteProSeite are the last two of the 1455 Design keys that start
        // at index 0.
        QCOMPARE(table.at(1453).name, QStringLiteral("PosWerbungRight"));
        QCOMPARE(table.at(1454).name, QStringLiteral("ProdukteProSeite"));
        QCOMPARE(table.at(table.firstOf(DesignKeyFile::Globals)).name, QStringLiteral("ShopTitel"));
    }

    // Each row pairs a key with the value a freshly reset store must return; an empty string means
    // the default itself is empty.
    void builtInDefaults_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("the shop title has its own font family") << "FontShopTitel"
                                                                << "arial,verdana,helvetica,sans-serif";
        QTest::newRow("a heading is white, bold, italic and 16 pixels") << "FontColorBezeichnungEigen"
                                                                        << "#FFFFFF";
        QTest::newRow("the heading weight") << "FontWeightBezeichnungEigen"
                                            << "bold";
        QTest::newRow("the heading style") << "FontStyleBezeichnungEigen"
                                           << "italic";
        QTest::newRow("the heading size") << "FontSizeBezeichnungEigen"
                                          << "16px";
        QTest::newRow("an ordinary text is 11 pixels") << "FontSizeKurzbeschreibung"
                                                       << "11px";
        QTest::newRow("decorations are none") << "FontUnderlineMore"
                                              << "none";
        QTest::newRow("the tree hover underlines") << "FontUnderlineOverTree"
                                                   << "underline";
        QTest::newRow("the hover colour is empty") << "FontColorOverMenu"
                                                   << "";
        QTest::newRow("frame texts step by 30 pixels") << "PosFrameLeftText3Top"
                                                       << "65";
        QTest::newRow("the menu item puts top before left") << "PosMenuItemTop"
                                                            << "2";
        QTest::newRow("the basket window is smaller") << "WidthWindowBasketOk"
                                                      << "450";
        QTest::newRow("the basket info has a dashed border") << "BorderBasketInfo"
                                                             << "dashed 4px #3D3D3D";
        QTest::newRow("free colours may be empty") << "ColorMore_Free"
                                                   << "";
        QTest::newRow("the main background") << "ColorMainBack"
                                             << "#F1F7FD";
        // The leading blank survives, so defaults are not trimmed.
        QTest::newRow("a button text keeps its leading blank") << "TextButtonWeiter"
                                                               << " Weiter >>";
        QTest::newRow("a text with umlauts") << "TextButtonKill"
                                             << "Löschen";
        QTest::newRow("the cart box text") << "TextCart"
                                           << "Warenkorb";
        QTest::newRow("shop-global values start empty") << "HyperlinkFrameRightImage8"
                                                        << "";
    }

    // Runs once per row of builtInDefaults_data, on values just reset by init.
    void builtInDefaults()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(m_session.values().get(key), value);
    }

    void advertLinePointsToTheProductSite()
    {
        const QString advert = m_session.values().get(QStringLiteral("TextWerbung"));
        QVERIFY(advert.contains(QLatin1String("class=\"werbung\"")));
        QVERIFY(advert.contains(QLatin1String("target=\"_blank\"")));
        QVERIFY(advert.contains(QLatin1String("velmora")));
    }

    void keysAreFoundWithoutRegardToCase()
    {
        m_session.values().set(QStringLiteral("ShopTitel"), QStringLiteral("Mein Laden"));
        QCOMPARE(m_session.values().get(QStringLiteral("Shoptitel")), QStringLiteral("Mein Laden"));
        QCOMPARE(m_session.values().get(QStringLiteral("SHOPTITEL")), QStringLiteral("Mein Laden"));
        // The index lookup reaches the same slot from an all-lowercase name.
        QCOMPARE(m_session.values().value(DesignKeyIndex(u"shoptitel")), QStringLiteral("Mein Laden"));
    }

    // Setting an unknown name is ignored. Startseite is a Defaults key: get returns empty for it,
    // while startPageName still returns its value.
    void unknownKeysAndDefaultsKeysAreNotReachableByName()
    {
        m_session.values().set(QStringLiteral("NoSuchKey"), QStringLiteral("x"));
        QCOMPARE(m_session.values().get(QStringLiteral("NoSuchKey")), QString());
        QCOMPARE(m_session.values().get(QStringLiteral("Startseite")), QString());
        QCOMPARE(m_session.values().startPageName(), QStringLiteral("index.html"));
    }

    // get decodes {crlf} on the way out, whereas value by index returns the stored text unchanged.
    void storedLineBreakCodesAreDecodedWhenReadByName()
    {
        m_session.values().set(QStringLiteral("SideBottom"), QStringLiteral("eins{crlf}zwei"));
        QCOMPARE(m_session.values().get(QStringLiteral("SideBottom")), QStringLiteral("eins\r\nzwei"));
        QCOMPARE(m_session.values().value(DesignKeyIndex(u"SideBottom")), QStringLiteral("eins{crlf}zwei"));
    }

    // \r\n is replaced first, so each pair becomes one {crlf} rather than two; any \r or \n left
    // alone becomes {crlf} too.
    void lineBreaksAreEncodedCrLfFirst()
    {
        QCOMPARE(EncodeLineBreaks(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("a{crlf}b{crlf}c{crlf}d"));
        QCOMPARE(DecodeLineBreaks(QStringLiteral("a{crlf}b")), QStringLiteral("a\r\nb"));
    }

    void fontChoiceLists()
    {
        // Nine families and 21 sizes, the last being 40px; the index checks pin the position of
        // one entry in each list.
        QCOMPARE(FontFamilyChoices().size(), 9);
        QCOMPARE(FontSizeChoices().size(), 21);
        QCOMPARE(FontSizeChoices().constLast(), QStringLiteral("40px"));
        QCOMPARE(FontSizeChoices().indexOf(QStringLiteral("16px")), 8);
        QCOMPARE(FontFamilyChoices().indexOf(QStringLiteral("georgia,times new roman,times, serif")), 6);
    }

private:
    ShopSession m_session;
};

QTEST_GUILESS_MAIN(TestDesignValueStore)
#include "tst_designvaluestore.moc"
