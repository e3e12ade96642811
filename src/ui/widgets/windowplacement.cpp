/*
 * Remembers top-level window geometry in the settings file and fits tall content into a scroll
 * area. KeepPlacement reads the stored rectangle and hands it to ApplyPlacement, which grows the
 * size to the window's minimum size hint and moves the window only when PlacementVisible finds its
 * title strip on a current screen; it then installs a PlacementKeeper that writes position and
 * size back on each Hide event. ScrollWhenTooTall works on its own, moving content into a
 * QScrollArea.
 */
#include "ui/widgets/windowplacement.h"

#include "core/workspace.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace velmora {

namespace {

// availableGeometry leaves out panels and task bars, so a title strip under a panel does not count
// as visible.
QList<QRect> AvailableScreens()
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    return screens;
}

/// Stores the placement whenever the watched window is hidden (closed, accepted, rejected).
class PlacementKeeper final : public QObject
{
public:
    // Parented to the window, so the filter is deleted with it; the key is copied into a QString
    // because a view does not own its characters.
    PlacementKeeper(QWidget* window, QLatin1StringView key) : QObject(window), m_key(key) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Comparing with parent() ignores Hide events of any other object the filter might watch.
        if (event->type() == QEvent::Hide && watched == parent()) {
            const auto* window = static_cast<QWidget*>(watched);
            // pos() includes the frame and size() excludes it, which is what move() and resize()
            // take in ApplyPlacement; the temporary QSettings writes the file when it is destroyed
            // at the end of the statement.
            QSettings(SettingsFileName(), QSettings::IniFormat)
                .setValue(m_key, QRect(window->pos(), window->size()));
        }
        // Returning false lets the window handle its Hide event as usual.
        return false;
    }

private:
    QString m_key;
};

} // namespace

bool PlacementVisible(const QRect& frame, const QList<QRect>& screens)
{
    // A null rectangle, as toRect() gives when nothing is stored, is never visible.
    if (!frame.isValid())
        return false;
    // Example: a 300×400 frame at (10,10) gives a 300×24 strip at (10,10); a 15-pixel-high frame
    // gives a 15-pixel strip.
    const QRect titleBar(frame.left(), frame.top(), frame.width(), std::min(frame.height(), 24));
    // Example: a 60-pixel-wide window must be seen over all 60 pixels, a 500-pixel one over 100.
    const int wanted = std::min(frame.width(), 100);
    return std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
        const QRect seen = titleBar.intersected(screen);
        // Each screen is checked alone, so a strip split across two screens counts only if one
        // part alone is full height and wide enough.
        return seen.height() == titleBar.height() && seen.width() >= wanted;
    });
}

void ApplyPlacement(QWidget* window, const QRect& stored)
{
    if (!stored.isValid())
        return;
    // Takes the larger value per dimension: stored 200×150 with a hint of 320×100 gives 320×150.
    const QSize size = stored.size().expandedTo(window->minimumSizeHint());
    window->resize(size);
    // The check uses the enlarged size, since that is the frame actually placed; otherwise the
    // window keeps the position the window system gives it.
    if (PlacementVisible(QRect(stored.topLeft(), size), AvailableScreens()))
        window->move(stored.topLeft());
}

void KeepPlacement(QWidget* window, QLatin1StringView key)
{
    // A missing key gives an empty QVariant whose toRect() is a null rectangle, so ApplyPlacement
    // changes nothing on a first start.
    ApplyPlacement(window, QSettings(SettingsFileName(), QSettings::IniFormat).value(key).toRect());
    // Installed after the placement is applied, so only later hides are recorded.
    window->installEventFilter(new PlacementKeeper(window, key));
}

void ScrollWhenTooTall(QWidget* content)
{
    QWidget* window = content->parentWidget();
    auto* box = window ? qobject_cast<QBoxLayout*>(window->layout()) : nullptr;
    // indexOf gives -1 when content is not an item of that layout.
    const int index = box ? box->indexOf(content) : -1;
    Q_ASSERT_X(index >= 0, "ScrollWhenTooTall", "the content must sit in its window's box layout");
    if (index < 0)
        return;
    // Read before the content moves, so this is the window's size with the content laid out
    // directly.
    const QSize natural = window->sizeHint();
    auto* area = new QScrollArea(window);
    area->setObjectName(content->objectName() + QStringLiteral("ScrollArea"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // The area takes the content's old slot with stretch 1, so it gets the window's spare height.
    box->insertWidget(index, area, 1);
    area->setWidget(content);
    // only up and down: a window is as wide as its content needs
    const int scrollBarWidth = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Content minimum plus one scroll bar, so a shown vertical bar never narrows the content below
    // what it needs.
    area->setMinimumWidth(content->minimumSizeHint().width() + scrollBarWidth);
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // room for the title bar and the panel of the desktop
    const QSize room = screen->availableGeometry().size() - QSize(16, 48);
    // Example: a natural 600×900 window on a screen with 1366×728 available gets room 1350×680 and
    // a size of 600 plus the bar width by 680.
    window->resize(QSize(natural.width() + scrollBarWidth, natural.height()).boundedTo(room));
}

} // namespace velmora
