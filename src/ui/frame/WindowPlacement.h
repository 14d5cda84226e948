#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>

namespace tallyro::ui {

// Where a window opens, in logical pixels (a scaled screen's available area is already
// divided by its scale factor). Geometries are the client area; `frame` is what the window
// manager adds around it, title bar included.
struct WindowPlacement {
    QRect geometry;
    // The window's minimum, made smaller where the screen is, so no part of the window ever
    // has to lie off screen.
    QSize minimumSize;

    bool operator==(const WindowPlacement &) const = default;

    // The saved geometry when its frame lies within one of the screens' available areas;
    // otherwise the preferred size, made smaller to fit the first (primary) screen's area,
    // centred there. No screens leave the preferred size at the origin.
    static WindowPlacement place(const std::optional<QRect> &saved, QSize preferred,
                                 QSize minimum, const QList<QRect> &availableAreas,
                                 const QMargins &frame);

    // The same preferred size and minimum, fitted to one available area.
    static WindowPlacement fitted(QSize preferred, QSize minimum, const QRect &available,
                                  const QMargins &frame);
};

} // namespace tallyro::ui
