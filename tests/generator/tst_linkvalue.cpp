/*
 * Tests the text form of a link value: FormatLinkValue writes address, hint, kind and popup
 * settings as tab-separated fields, and ReadLinkValue must give the same values back.
 * ReadLinkValue also takes a session, whose design values fill in popup sizes the text lacks or
 * cannot parse.
 */
#include "design/designvaluestore.h"
#include "design/shopsession.h"
#include "generator/linkvalue.h"

#include <QtTest>

using namespace velmora;

class TestLinkValue : public QObject
{
    Q_OBJECT

private slots:
    void formatsTheFourFields_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("popup");
        QTest::addColumn<bool>("toolbar");
        QTest::addColumn<bool>("resizable");
        QTest::addColumn<bool>("scrollbars");
        QTest::addColumn<QString>("value");
        // The last field is popup|width|height|toolbar|resizable|scrollbars, with 1 for true and
        // nothing for false, so 1|630|510||1|1 means popup, resizable and scroll bars without
        // toolbar.
        QTest::newRow("a new window with a resizable popup and scroll bars")
            << "https://example.org/"
            << "Info" << 2 << true << false << true << true
            << "https://example.org/\tInfo\t2\t1|630|510||1|1";
        QTest::newRow("a normal link still writes the popup sizes")
            << "kontakt.html"
            << "" << 0 << false << false << false << false << "kontakt.html\t\t0\t|630|510|||";
        QTest::newRow("a popup with navigation only")
            << "http://a.de"
            << "Hinweis" << 1 << true << true << false << false << "http://a.de\tHinweis\t1\t1|630|510|1||";
    }

    void formatsTheFourFields()
    {
        LinkValue link;
        QFETCH(QString, address);
        link.address = address;
        QFETCH(QString, hint);
        link.hint = hint;
        QFETCH(int, kind);
        link.kind = kind;
        QFETCH(bool, popup);
        link.popup.popup = popup;
        QFETCH(bool, toolbar);
        link.popup.toolbar = toolbar;
        QFETCH(bool, resizable);
        link.popup.resizable = resizable;
        QFETCH(bool, scrollbars);
        link.popup.scrollbars = scrollbars;
        QFETCH(QString, value);
        QCOMPARE(FormatLinkValue(link), value);

        // Each formatted value is read back through a default session to prove the two functions
        // are inverse for these rows.
        ShopSession session;
        const LinkValue read = ReadLinkValue(session, value);
        QCOMPARE(read.address, address);
        QCOMPARE(read.hint, hint);
        QCOMPARE(read.kind, kind);
        QCOMPARE(read.popup.popup, popup);
        QCOMPARE(read.popup.toolbar, toolbar);
        QCOMPARE(read.popup.resizable, resizable);
        QCOMPARE(read.popup.scrollbars, scrollbars);
    }

    // The value has only three fields: the kind zwei is no number and gives 0, and the missing
    // popup field leaves popup off.
    void missingFieldsFallBackToTheDesignWindow()
    {
        ShopSession session;
        session.values().set(QStringLiteral("WidthWindow"), QStringLiteral("700"));
        session.values().set(QStringLiteral("HeightWindow"), QStringLiteral("hoch"));
        // Width comes from WidthWindow as 700, while the unreadable HeightWindow value hoch falls
        // back to 510.
        const LinkValue link = ReadLinkValue(session, QStringLiteral("http://a.de\tText\tzwei"));
        QCOMPARE(link.kind, 0);
        QCOMPARE(link.popup.width, 700);
        QCOMPARE(link.popup.height, 510);
        QVERIFY(!link.popup.popup);
        // With true, DefaultPopupParams turns popup on, leaves the three flags off and takes the
        // same design sizes.
        const PopupParams defaults = DefaultPopupParams(session.values(), true);
        QVERIFY(defaults.popup && !defaults.toolbar && !defaults.resizable && !defaults.scrollbars);
        QCOMPARE(defaults.width, 700);
        QCOMPARE(defaults.height, 510);
    }
};

QTEST_GUILESS_MAIN(TestLinkValue)
#include "tst_linkvalue.moc"
