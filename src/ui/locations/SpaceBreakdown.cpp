/*
 * Builds the parts and notes for a drive's used-space view, and scales byte counts to segment
 * widths. parts fixes the bar order: files, trash, not visible, other volumes, free. notes adds
 * text only for the figures the reading has. The view builds its bar and legend from the parts
 * list, and SpaceBar calls segmentWidths on every paint.
 */
#include "ui/locations/SpaceBreakdown.h"

#include "history/ByteFormat.h"

#include <algorithm>

namespace tallyro::ui {

std::vector<SpaceBreakdown::Part>
SpaceBreakdown::parts(const history::UsedSpaceBreakdown &breakdown)
{
    // Free is what the four counted parts leave of the total, floored at 0. For example, a total
    // of 100 with 120 counted gives a free part of 0, which the filter below then drops.
    const std::int64_t counted =
        breakdown.files + breakdown.trash + breakdown.notVisible + breakdown.otherVolumes;
    const std::vector<Part> all{
        {QStringLiteral("files"), tr("Files Tallyro checks"),
         tr("Their space on disk, which can differ a little from the file sizes in "
            "your history."),
         breakdown.files, Fill::solid, ThemeColor::inkSecondary(), 1.0},
        {QStringLiteral("trash"), tr("Trash"), std::nullopt, breakdown.trash,
         Fill::solid, ThemeColor::inkSecondary(), 0.5},
        {QStringLiteral("hidden"), tr("Not visible to Tallyro"),
         tr("Folders only an administrator can read, and the file system's own records."),
         breakdown.notVisible, Fill::hatched, ThemeColor::rule(), 0.6},
        {QStringLiteral("volumes"), tr("Other volumes"),
         tr("Other volumes that share this drive."), breakdown.otherVolumes, Fill::solid,
         ThemeColor::slate(), 1.0},
        {QStringLiteral("free"), tr("Free"), std::nullopt,
         std::max<std::int64_t>(breakdown.total - counted, 0), Fill::solid,
         ThemeColor::reductionFill(), 0.7},
    };
    std::vector<Part> shown;
    // Keeping only positive byte counts also drops any negative part, and the bar and the legend
    // use this same list.
    std::ranges::copy_if(all, std::back_inserter(shown),
                         [](const Part &part) { return part.bytes > 0; });
    return shown;
}

QStringList SpaceBreakdown::notes(const history::UsedSpaceBreakdown &breakdown)
{
    QStringList notes;
    if (breakdown.purgeable > 0)
        notes << history::formatBytes(breakdown.purgeable)
                + tr(" of the used space is purgeable: the system frees it when space "
                     "is needed, from snapshots and caches.");
    // When snapshotCount is absent, no snapshot note is written at all. A present 0 writes the "no
    // snapshots" note.
    if (breakdown.snapshotCount) {
        const std::int64_t count = *breakdown.snapshotCount;
        const QString counted = tr(" on this volume, counted in Not visible to "
                                   "Tallyro. Their sizes are reported only to an "
                                   "administrator.");
        if (count == 0)
            notes << tr("No local snapshots on this volume.");
        else if (count == 1)
            notes << tr("1 local snapshot") + counted;
        else
            notes << QString::number(count) + tr(" local snapshots") + counted;
    }
    return notes;
}

std::vector<double> SpaceBreakdown::segmentWidths(const std::vector<std::int64_t> &bytes,
                                                  std::int64_t total, double width)
{
    // n segments have n − 1 gaps. For example, three parts in a 100-point bar leave 98 points
    // usable.
    const double gaps = bytes.empty() ? 0 : segmentGap * double(bytes.size() - 1);
    const double usable = std::max(width - gaps, 0.0);
    // No capacity to scale by: never divide by it.
    const double scale = total >= 1 ? usable / double(total) : 0.0;
    std::vector<double> widths;
    widths.reserve(bytes.size());
    for (const std::int64_t part : bytes)
        widths.push_back(std::max(double(part) * scale, minimumSegmentWidth));
    return widths;
}

} // namespace tallyro::ui
