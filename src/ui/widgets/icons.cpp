/*
 * Turns names from the program's SVG resource set into QIcons and picks the icon for a tree node
 * from its display state. Plain icons are cached per name. Node icons are cached per integer key
 * built from the kind and the state bits that change the picture, so each distinct look is built
 * once. Category icons are rendered at four sizes, faded or badged as their state requires.
 */
#include "ui/widgets/icons.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace velmora {

namespace {

QPixmap Render(const QString& name, int size, double opacity)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setOpacity(opacity);
    // The SVG is scaled to fill the whole square pixmap.
    QSvgRenderer(QStringLiteral(":/icons/%1.svg").arg(name)).render(&painter);
    return pixmap;
}

/// A category icon: hidden categories are drawn faded, own meta tags add a small tag at the lower right.
QIcon ComposedIcon(const QString& base, bool faded, bool badge)
{
    QIcon icon;
    for (int size : {16, 20, 24, 32}) {
        QPixmap pixmap = Render(base, size, faded ? 0.4 : 1.0);
        if (badge) {
            QPainter painter(&pixmap);
            // The badge covers a little more than the lower right quarter: at 16 pixels it is 9
            // wide, drawn from 7,7.
            const int half = size / 2 + 1;
            painter.drawPixmap(size - half, size - half, Render(QStringLiteral("badge-meta"), half, 1.0));
        }
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon ProgramIcon(const QString& name)
{
    static QHash<QString, QIcon> cache;
    auto found = cache.find(name);
    if (found == cache.end())
        found = cache.insert(name, QIcon(QStringLiteral(":/icons/%1.svg").arg(name)));
    return *found;
}

QIcon NodeIcon(const NodeDisplayState& state)
{
    static QHash<int, QIcon> cache;
    // Each kind owns a block of 16 keys. The offset within the block carries the category icon
    // value or, for home and pool nodes, 1 when products are present.
    int key = static_cast<int>(state.kind) * 16;
    if (state.kind == NodeKind::Category)
        key += state.categoryIcon();
    else if (state.kind == NodeKind::Home || state.kind == NodeKind::Pool)
        key += state.hasProducts ? 1 : 0;
    auto found = cache.find(key);
    if (found != cache.end())
        return *found;
    QIcon icon;
    switch (state.kind) {
    case NodeKind::Root:
        icon = ProgramIcon(QStringLiteral("node-shop"));
        break;
    case NodeKind::Home:
        icon =
            ProgramIcon(state.hasProducts ? QStringLiteral("node-home-full") : QStringLiteral("node-home"));
        break;
    case NodeKind::Categories:
        icon = ProgramIcon(QStringLiteral("node-categories"));
        break;
    case NodeKind::Pool:
        icon = ProgramIcon(state.hasProducts ? QStringLiteral("pool-full") : QStringLiteral("pool-empty"));
        break;
    case NodeKind::Category:
        icon = ComposedIcon(state.hasProducts ? QStringLiteral("folder-full") : QStringLiteral("folder"),
                            !state.shown, state.ownMetaTags);
        break;
    default:
        icon = ProgramIcon(QStringLiteral("node-other"));
        break;
    }
    return *cache.insert(key, icon);
}

} // namespace velmora
