/*
 * Turns a day's state and its place in the calendar into what its cell draws and says. Most
 * choices check the selection first, since the selected cell is solid ink with a page-ground
 * number and marker and most other cues step aside there. After that the day's kind decides, and
 * for a recorded day the sign and size of its net change. Fill strength compares the day's net
 * change with maxMagnitude, the month-wide value the calendar model puts in every cell.
 */
#include "ui/overview/DayCellModel.h"

#include "history/ByteFormat.h"
#include "history/SaturatingArithmetic.h"

#include <cmath>

namespace tallyro::ui {

using history::formatBytes;

DayCellMetrics DayCellMetrics::of(bool compact)
{
    // Compact cells are square; regular ones are 1.7 times as wide as they are high and have wider
    // hatching, a taller band, a larger marker and a larger number.
    if (compact)
        return {1.0, 4, 4, 7, 11};
    return {1.7, 6, 6, 10, 13};
}

bool DayCellModel::isEnabled() const
{
    return kind() != Kind::future && !isOutOfRange;
}

ThemeColor DayCellModel::fillColor() const
{
    if (isSelected)
        return ThemeColor::ink();
    if (kind() != Kind::recorded)
        return ThemeColor::surfaceRaised();
    // A recorded day's colour follows only the sign of its net change; a recorded day whose
    // changes cancel out gets the hover surface.
    const std::int64_t net = state.totals().net();
    if (net > 0)
        return ThemeColor::growthFill();
    if (net < 0)
        return ThemeColor::reductionFill();
    return ThemeColor::surfaceHover();
}

double DayCellModel::fillOpacity() const
{
    if (isSelected)
        return 1.0;
    if (kind() == Kind::recorded) {
        const std::int64_t net = state.totals().net();
        // Guards the division below: with no nonzero change anywhere in the month, a recorded day
        // is drawn at full strength.
        if (net == 0 || maxMagnitude < 1)
            return 1.0;
        const double share = double(history::magnitude(net)) / double(maxMagnitude);
        // The square root lifts small changes. A day at the month's largest change gets 0.28 + 0.6
        // = 0.88, and one at a quarter of it gets 0.28 + 0.6 × 0.5 = 0.58, so a recorded day with
        // a change never drops below 0.28.
        return 0.28 + 0.6 * std::sqrt(share);
    }
    if (isOutOfRange || kind() == Kind::future)
        return 0.35;
    return 0.6;
}

DayCellLayers DayCellModel::layers(bool hovering) const
{
    DayCellLayers layers;
    layers.hatching = kind() == Kind::estimated && !isSelected;
    layers.alsoEstimatedBand = alsoEstimated.has_value() && !isSelected;
    // Unlike the today and hover borders, the no-check border stays on a selected cell.
    layers.noCheckBorder = kind() == Kind::noCheck && !isOutOfRange;
    layers.todayBorder = isToday && !isSelected;
    layers.hoverBorder = hovering && !isSelected && isEnabled();
    layers.partialMarker = kind() == Kind::recorded && state.isPartial();
    return layers;
}

ThemeColor DayCellModel::partialMarkerColor() const
{
    return isSelected ? ThemeColor::groundWindow() : ThemeColor::estimate();
}

QString DayCellModel::numberText(const QLocale &locale) const
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(qlonglong(day.day));
}

ThemeColor DayCellModel::numberColor() const
{
    if (isSelected)
        return ThemeColor::groundWindow();
    switch (kind()) {
    case Kind::future:
        return ThemeColor::rule();
    case Kind::noCheck:
        return isOutOfRange ? ThemeColor::rule() : ThemeColor::inkSecondary();
    case Kind::recorded:
    case Kind::estimated:
        return isOutOfRange ? ThemeColor::rule() : ThemeColor::ink();
    }
    // Reached only if kind() returns a value that none of the cases name.
    return ThemeColor::ink();
}

QString DayCellModel::accessibilityText(const QLocale &locale) const
{
    const QString label = day.fullLabel(locale);
    switch (kind()) {
    case Kind::recorded: {
        QString note;
        // Each note starts with a space, so it reads as a further sentence after whichever main
        // sentence comes first.
        if (state.isPartial())
            note = tr(" Some folders couldn't be checked.");
        if (alsoEstimated)
            note += tr(" Also estimated from file dates for locations Tallyro wasn't checking "
                       "yet: about %1.")
                        .arg(formatBytes(alsoEstimated->bytes, locale));
        const history::ChangeTotals &totals = state.totals();
        // A recorded day without changes still carries its notes.
        if (totals.count == 0)
            return tr("%1. No changes recorded.").arg(label) + note;
        return tr("%1. Added %2, freed %3, net %4.")
                   .arg(label, formatBytes(totals.added, locale),
                        formatBytes(totals.freed, locale),
                        history::signedChangePhrase(totals.net(), locale))
               + note;
    }
    case Kind::estimated: {
        const history::EstimateTotals &estimate = state.estimate();
        return tr("%1. Before Tallyro. Estimated from file dates: about %2 in %3 %4. Earlier "
                  "deletions aren't included.")
            .arg(label, formatBytes(estimate.bytes, locale), locale.toString(estimate.files),
                 estimate.files == 1 ? tr("file") : tr("files"));
    }
    case Kind::future:
        return tr("%1. Future date.").arg(label);
    case Kind::noCheck:
        return isOutOfRange ? tr("%1. Outside saved history.").arg(label)
                            : tr("%1. No check recorded for this date.").arg(label);
    }
    return label;
}

} // namespace tallyro::ui
