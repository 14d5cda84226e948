#pragma once

#include <QDateTime>

namespace tallyro::ui {

// A closed range of plotted values.
struct ValueRange {
    double lower = 0;
    double upper = 1;

    bool operator==(const ValueRange &) const = default;
};

// A closed range of instants along a time axis.
struct InstantRange {
    QDateTime start;
    QDateTime end;

    bool operator==(const InstantRange &) const = default;
};

} // namespace tallyro::ui
