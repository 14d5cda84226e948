#pragma once

#include "history/LocalDay.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

// Instants written as wall-clock times in a named zone, for the example history's tests.
namespace tallyro::example::fixtures {

inline QTimeZone newYork()
{
    return QTimeZone("America/New_York");
}

inline QDateTime wallClock(const QTimeZone &zone, int year, int month, int day, int hour,
                           int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), zone).toUTC();
}

inline history::LocalDay localDay(int year, int month, int day)
{
    return history::LocalDay{year, month, day};
}

} // namespace tallyro::example::fixtures
