/*
 * Decides where a window opens and what its minimum size is. `place` keeps a saved geometry when
 * its framed rectangle fits inside some available area. Otherwise it falls back to `fitted`, which
 * shrinks the preferred size to the first area and centres it there.
 */
#include "ui/frame/WindowPlacement.h"

namespace tallyro::ui {

namespace {

QSize clientRoom(const QRect &available, const QMargins &frame)
{
    // The result is at least 1 by 1, so a frame larger than the area never gives an empty or
    // negative room.
    return available.marginsRemoved(frame).size().expandedTo(QSize(1, 1));
}

} // namespace

WindowPlacement WindowPlacement::place(const std::optional<QRect> &saved, QSize preferred,
                                       QSize minimum, const QList<QRect> &availableAreas,
                                       const QMargins &frame)
{
    if (availableAreas.isEmpty())
        return {QRect(QPoint(0, 0), preferred), minimum};
    if (saved && saved->isValid()) {
        for (const QRect &available : availableAreas) {
            if (available.contains(saved->marginsAdded(frame)))
                return {*saved, minimum.boundedTo(clientRoom(available, frame))};
        }
    }
    return fitted(preferred, minimum, availableAreas.first(), frame);
}

WindowPlacement WindowPlacement::fitted(QSize preferred, QSize minimum, const QRect &available,
                                        const QMargins &frame)
{
    const QSize room = clientRoom(available, frame);
    // Example: an area of 1000x700 with a 30-pixel title bar gives a room of 1000x670. A preferred
    // size of 1200x800 becomes 1000x670, and its framed 1000x700 fills the area.
    QRect framed(QPoint(0, 0), preferred.boundedTo(room).grownBy(frame));
    framed.moveCenter(available.center());
    return {framed.marginsRemoved(frame), minimum.boundedTo(room)};
}

} // namespace tallyro::ui
