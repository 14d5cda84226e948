#pragma once

#include "history/DayState.h"
#include "history/EstimateTotals.h"
#include "history/LocalDay.h"
#include "ui/foundation/ThemeColor.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

namespace tallyro::ui {

// Measures of a day cell that differ between the compact and the regular calendar.
struct DayCellMetrics {
    double aspectRatio;      // width to height
    double hatchingSpacing;  // of an estimated day's hatching
    double bandHeight;       // of the also-estimated band
    double markerSide;       // of the partial marker
    double numberSize;       // of the day number, before the text scale

    static DayCellMetrics of(bool compact);
};

// Which layers a cell draws above its fill.
struct DayCellLayers {
    bool hatching = false;
    bool alsoEstimatedBand = false;
    bool noCheckBorder = false;
    bool todayBorder = false;
    bool hoverBorder = false;
    bool partialMarker = false;

    bool operator==(const DayCellLayers &) const = default;
};

// What one day of the month calendar shows and says, from its state and its place in the
// calendar: colours by role, strengths, layers and the spoken description.
struct DayCellModel {
    history::LocalDay day;
    history::DayState state;
    std::optional<history::EstimateTotals> alsoEstimated; // for a recorded day only
    bool isSelected = false;
    bool isToday = false;
    bool isOutOfRange = false;
    std::int64_t maxMagnitude = 0; // largest net change of a recorded day in the month
    bool compact = false;

    DayCellMetrics metrics() const { return DayCellMetrics::of(compact); }
    // Future days and days before the saved history can't be chosen.
    bool isEnabled() const;

    ThemeColor fillColor() const;
    // Stronger for larger net changes, relative to the month's largest.
    double fillOpacity() const;
    DayCellLayers layers(bool hovering) const;
    // Estimate amber, or page ground on the selected cell.
    ThemeColor partialMarkerColor() const;

    QString numberText(const QLocale &locale = QLocale()) const;
    ThemeColor numberColor() const;
    bool numberIsBold() const { return isSelected || isToday; }

    // Also the cell's tooltip.
    QString accessibilityText(const QLocale &locale = QLocale()) const;

private:
    using Kind = history::DayState::Kind;
    Kind kind() const { return state.kind(); }

    // Declared last: the macro leaves the members after it private.
    Q_DECLARE_TR_FUNCTIONS(DayCellModel)
};

} // namespace tallyro::ui
