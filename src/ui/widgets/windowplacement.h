#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QRect>

class QWidget;

namespace velmora {

/// True when a window at `frame` could be seen and grabbed again: the strip where its title bar lies is
/// whole in height and at least 100 pixels (or the window's width) wide on one of the `screens`.
bool PlacementVisible(const QRect& frame, const QList<QRect>& screens);

/// Puts the window at the stored position and size (position and size in one rectangle). The size is never
/// below what the window's controls need; the position is taken only when it lies on a screen now, so a
/// window remembered on a display that is gone opens where the window system puts it.
void ApplyPlacement(QWidget* window, const QRect& stored);

/// Restores the window's placement under `key` of the settings file now, and stores it there each time
/// the window is hidden.
void KeepPlacement(QWidget* window, QLatin1StringView key);

/// Puts `content`, a child in its parent window's top-level box layout, into a scroll area in its place and
/// starts the window at its natural size, at most the screen's: a window taller than a small screen
/// (1366 × 768) keeps its buttons on the screen.
void ScrollWhenTooTall(QWidget* content);

} // namespace velmora
