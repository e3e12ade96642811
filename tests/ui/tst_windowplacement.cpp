/*
 * Tests the window placement check and how the shop options dialog saves and restores its
 * position. The data-driven test gives PlacementVisible frames against two side-by-side 1920x1080
 * screens. The second test moves and resizes a real dialog, reads the rectangle stored under the
 * settings key when it closes, checks that a new dialog comes back at that place and size, then
 * stores a rectangle far to the right of the primary screen and checks that a new dialog keeps the
 * size but is placed left of the screen's right edge.
 */
#include "ui/editors/shopoptionsdialog.h"
#include "ui/settingskeys.h"
#include "ui/widgets/windowplacement.h"

#include "core/workspace.h"
#include "support/tempworkspace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>

using namespace velmora;
using velmora::test::TempWorkspace;

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void aPlacementCountsOnlyWhenItsTitleBarCanBeGrabbed_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<bool>("visible");
        QTest::newRow("a window inside the first screen") << QRect(100, 100, 400, 300) << true;
        QTest::newRow("a window on the second screen") << QRect(2000, 50, 400, 300) << true;
        // At x 1850 only 70 pixels lie on the first screen, but the remaining 330 lie on the
        // second, so the frame still counts.
        QTest::newRow("a window hanging off the right edge by most") << QRect(1850, 100, 400, 300) << true;
        // Here only 60 pixels lie on the second screen, which ends at x 3839, and the frame fails,
        // while the 60-pixel-wide frame below passes, so the check is not a bare visible-width
        // count.
        QTest::newRow("a window showing too little of its title bar") << QRect(3780, 100, 400, 300) << false;
        QTest::newRow("a window whose title bar is above every screen") << QRect(100, -10, 400, 300) << false;
        QTest::newRow("a window on a screen that is gone") << QRect(5000, 100, 400, 300) << false;
        QTest::newRow("a window below the screens") << QRect(100, 1200, 400, 300) << false;
        QTest::newRow("a narrow window wholly on a screen") << QRect(10, 10, 60, 40) << true;
        QTest::newRow("an empty rectangle") << QRect() << false;
    }
    void aPlacementCountsOnlyWhenItsTitleBarCanBeGrabbed()
    {
        QFETCH(QRect, frame);
        QFETCH(bool, visible);
        const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)};
        QCOMPARE(PlacementVisible(frame, screens), visible);
    }

    void anEditorReturnsToItsPlaceButNotOffTheScreens()
    {
        TempWorkspace workspace;
        CategoryTree tree;
        // Positions are taken relative to the primary screen's available area, so the test does
        // not depend on where the desktop starts.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint remembered = screen.topLeft() + QPoint(30, 40);
        {
            ShopOptionsDialog form(tree, QStringLiteral("Shop Einstellungen..."));
            form.show();
            form.move(remembered);
            form.resize(form.width() + 50, form.height() + 20);
            form.close();
        }
        const QRect stored = QSettings(SettingsFileName(), QSettings::IniFormat)
                                 .value(settingskeys::ShopOptionsPlacement)
                                 .toRect();
        QCOMPARE(stored.topLeft(), remembered);
        {
            ShopOptionsDialog form(tree, QStringLiteral("Shop Einstellungen..."));
            QCOMPARE(form.pos(), remembered);
            QCOMPARE(form.size(), stored.size());
        }
        // a display that is gone now
        const QRect gone(screen.right() + 4000, screen.top() + 10, stored.width(), stored.height());
        QSettings(SettingsFileName(), QSettings::IniFormat)
            .setValue(settingskeys::ShopOptionsPlacement, gone);
        ShopOptionsDialog form(tree, QStringLiteral("Shop Einstellungen..."));
        QCOMPARE(form.size(), gone.size());
        QVERIFY(form.pos().x() < screen.right());
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
