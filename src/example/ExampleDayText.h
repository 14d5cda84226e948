#pragma once

#include "history/LocalDay.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace tallyro::example::ExampleHistory {

// "0307": the month and day in camera clip names.
inline QString monthDayText(const history::LocalDay &day)
{
    return QString::asprintf("%02d%02d", static_cast<int>(day.month), static_cast<int>(day.day));
}

// "A001_C014_0307XY.braw": a camera clip of the day.
inline QString clipName(int clip, const history::LocalDay &day)
{
    return QString::asprintf("A001_C%03d_", clip) + monthDayText(day) + QStringLiteral("XY.braw");
}

// "14.35.07": the hour and minute of an instant in the zone with the given seconds, as
// screen recordings are named.
inline QString clockText(const QDateTime &instant, const QTimeZone &calendar, int seconds)
{
    const QTime clock = instant.toTimeZone(calendar).time();
    return QString::asprintf("%02d.%02d.%02d", clock.hour(), clock.minute(), seconds);
}

} // namespace tallyro::example::ExampleHistory
