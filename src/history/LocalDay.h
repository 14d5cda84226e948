#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QTimeZone>

#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

namespace tallyro::history {

// One calendar day (Gregorian) without time or zone. Every history figure is kept per day.
// Arithmetic goes through noon of the day in the given zone, so a 23- or 25-hour day
// around a daylight-saving change never moves a result onto the wrong day.
struct LocalDay {
    std::int64_t year = 0;
    std::int64_t month = 0;
    std::int64_t day = 0;

    // Plain integer order, no calendar involved: cheap enough for every range test.
    auto operator<=>(const LocalDay &) const = default;

    // The day that contains the instant in the zone.
    static LocalDay fromDate(const QDateTime &instant, const QTimeZone &zone);
    // Reads the stored "YYYY-MM-DD" key back; none unless exactly three integers remain.
    static std::optional<LocalDay> fromStoredText(QStringView text);
    // Signed count of days from `from` to `to`, counted noon to noon.
    static std::int64_t daysBetween(LocalDay from, LocalDay to, const QTimeZone &zone);

    QDateTime noonDate(const QTimeZone &zone) const;
    QDateTime startDate(const QTimeZone &zone) const;
    LocalDay addingDays(std::int64_t count, const QTimeZone &zone) const;
    // The first day of the month `count` months later.
    LocalDay addingMonths(std::int64_t count, const QTimeZone &zone) const;
    // Every day from this one through `end`, both included; empty when `end` is earlier.
    std::vector<LocalDay> daysThrough(LocalDay end, const QTimeZone &zone) const;

    // The stored day key, "%04d-%02d-%02d".
    QString description() const;

    // Locale-aware labels in the system time zone, e.g. "Mar 7", "Friday, March 7",
    // "Friday, March 7, 2025" and "March 2025".
    QString shortLabel(const QLocale &locale = QLocale()) const;
    QString weekdayLabel(const QLocale &locale = QLocale()) const;
    QString fullLabel(const QLocale &locale = QLocale()) const;
    QString monthLabel(const QLocale &locale = QLocale()) const;
};

inline size_t qHash(const LocalDay &day, size_t seed = 0)
{
    return qHashMulti(seed, day.year, day.month, day.day);
}

} // namespace tallyro::history
