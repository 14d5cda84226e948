#pragma once

#include "history/LocalDay.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace tallyro::history {

// Writes a day with only the asked-for date fields, or an instant with its time, in the order
// and punctuation the locale uses for that set of fields (its CLDR pattern for the field
// skeleton), Gregorian calendar. Every date the interface shows is written here.
class DayLabelFormatter {
public:
    enum class Fields { monthAbbreviatedDay, weekdayMonthDay, weekdayMonthDayYear, monthYear };

    // The day as named in the system time zone, from the first instant of the day.
    static QString format(LocalDay day, Fields fields, const QLocale &locale);
    // An instant in local time as the locale abbreviates a date with a short time
    // ("Mar 7, 2025, 3:41 PM", "7. März 2025, 15:41").
    static QString formatMoment(const QDateTime &when, const QLocale &locale);
    // A wall-clock time as the locale writes it short ("3:41 PM", "15:41").
    static QString formatTime(QTime wallClock, const QLocale &locale);
};

} // namespace tallyro::history
