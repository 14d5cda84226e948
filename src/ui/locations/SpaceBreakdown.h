#pragma once

#include "history/UsedSpaceBreakdown.h"
#include "ui/foundation/ThemeColor.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace tallyro::ui {

// Where a drive's capacity went at the last check, as parts for the bar and the legend, and
// the notes under them. Used space is capacity less free space, so the file system's reserve
// counts as free, not here. Linux reports no purgeable space, snapshots or sibling volumes:
// the parts and notes about them show only where the reading has their figure, which no
// reading taken on Linux has.
struct SpaceBreakdown {
    enum class Fill { solid, hatched };

    struct Part {
        QString id;
        QString title;
        std::optional<QString> detail;
        std::int64_t bytes = 0;
        Fill fill = Fill::solid;
        ThemeColor color = ThemeColor::inkSecondary();
        double opacity = 1.0;

        bool operator==(const Part &) const = default;
    };

    // A segment of any size stays visible at this width.
    static constexpr double minimumSegmentWidth = 1.5;
    static constexpr double segmentGap = 1;

    // In bar order; parts of no bytes are left out. Other volumes are the drive's other
    // tracked btrfs subvolumes, on the startup drive as on any other.
    static std::vector<Part> parts(const history::UsedSpaceBreakdown &breakdown);
    static QStringList notes(const history::UsedSpaceBreakdown &breakdown);
    // The width of each part's segment in a bar `width` points wide, the segments 1 point
    // apart, scaled to the drive's capacity; a capacity of 0 draws every segment at the
    // minimum width.
    static std::vector<double> segmentWidths(const std::vector<std::int64_t> &bytes,
                                             std::int64_t total, double width);

    // Declared last: the macro leaves the members after it private.
    Q_DECLARE_TR_FUNCTIONS(SpaceBreakdown)
};

} // namespace tallyro::ui
