#pragma once

#include "history/LocalDay.h"

#include <QLocale>
#include <QString>

namespace tallyro::history {

// Writes a day with only the asked-for date fields, in the order and punctuation the locale
// uses for that set of fields (its CLDR pattern for the field skeleton), Gregorian calendar.
class DayLabelFormatter {
public:
    enum class Fields { monthAbbreviatedDay, weekdayMonthDay, weekdayMonthDayYear, monthYear };

    // The day as named in the system time zone, from the first instant of the day.
    static QString format(LocalDay day, Fields fields, const QLocale &locale);
};

} // namespace tallyro::history
