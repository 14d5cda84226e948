#pragma once

#include "history/LocalDay.h"

#include <QDateTime>

namespace tallyro::ui {

// One plotted day of the storage chart.
struct StorageChartPoint {
    history::LocalDay day;
    QDateTime date; // the start of the day
    double bytes = 0;
    int segment = 0; // the run of consecutive recorded days it belongs to, from 0

    bool operator==(const StorageChartPoint &) const = default;
};

} // namespace tallyro::ui
