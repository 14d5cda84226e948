/*
 * Converts LocalDay fields to Qt dates and instants and back, and does day and month arithmetic
 * through each day's noon in a zone. Each step that can fail falls back instead of throwing:
 * fields beyond int, a date the fields don't form, an instant the zone can't express, or an
 * overflowing sum. Instants then fall back to distantPast, arithmetic returns the day unchanged,
 * and parsing gives none. The four labels hand the day to DayLabelFormatter, each with its own
 * field set.
 */
#include "history/LocalDay.h"

#include "history/DayLabelFormatter.h"

#include <QDate>
#include <QTime>

#include <limits>

namespace tallyro::history {

namespace {

// The instant arithmetic falls back to when a day's fields name no date.
QDateTime distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc());
}

bool fitsInInt(std::int64_t value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// Fields beyond int give an invalid date rather than being narrowed, so a year of 2^32 + 2025
// never reads as 2025.
QDate dateOf(std::int64_t year, std::int64_t month, std::int64_t day)
{
    if (!fitsInInt(year) || !fitsInInt(month) || !fitsInInt(day))
        return {};
    return QDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

// One fallback covers both cases: fields that form no date, such as month 13, and a time the zone
// can't show on that date.
QDateTime instantOn(std::int64_t year, std::int64_t month, std::int64_t day, QTime time,
                    const QTimeZone &zone)
{
    const QDate date = dateOf(year, month, day);
    if (!date.isValid())
        return distantPast();
    const QDateTime instant(date, time, zone);
    return instant.isValid() ? instant : distantPast();
}

// The day whose noon the zone can express, read back from that instant; none when the date
// lies beyond what an instant can hold.
std::optional<LocalDay> dayThroughNoon(QDate date, const QTimeZone &zone)
{
    if (!date.isValid())
        return std::nullopt;
    // Reading noon back in the zone and comparing dates catches an instant that the zone places on
    // another day.
    const QDateTime noon(date, QTime(12, 0), zone);
    if (!noon.isValid() || noon.toTimeZone(zone).date() != date)
        return std::nullopt;
    return LocalDay::fromDate(noon, zone);
}

// Base-10 digits, optionally led by "+"; anything else, or a value out of range, is none.
std::optional<std::int64_t> parseInteger(QStringView piece)
{
    // A lone "+" leaves nothing and is rejected just below.
    if (piece.startsWith(u'+'))
        piece = piece.mid(1);
    if (piece.isEmpty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const QChar character : piece) {
        if (character < u'0' || character > u'9')
            return std::nullopt;
        const int digit = character.unicode() - u'0';
        // Passing the int64 range rejects the whole piece instead of wrapping.
        if (__builtin_mul_overflow(value, 10, &value)
            || __builtin_add_overflow(value, digit, &value))
            return std::nullopt;
    }
    return value;
}

} // namespace

LocalDay LocalDay::fromDate(const QDateTime &instant, const QTimeZone &zone)
{
    // An instant with no date in the zone yields 1970-01-01.
    const QDate date = instant.toTimeZone(zone).date();
    if (!date.isValid())
        return {1970, 1, 1};
    return {date.year(), date.month(), date.day()};
}

std::optional<LocalDay> LocalDay::fromStoredText(QStringView text)
{
    std::vector<std::int64_t> numbers;
    // Empty pieces are skipped and pieces that fail to parse are dropped, so "2025--03-07" still
    // gives 2025, 3 and 7.
    for (const QStringView piece : text.split(u'-', Qt::SkipEmptyParts)) {
        if (const auto number = parseInteger(piece))
            numbers.push_back(*number);
    }
    if (numbers.size() != 3)
        return std::nullopt;
    return LocalDay{numbers[0], numbers[1], numbers[2]};
}

std::int64_t LocalDay::daysBetween(LocalDay from, LocalDay to, const QTimeZone &zone)
{
    // Each day is taken through its noon and read back, so both ends are counted on the same
    // footing.
    const QDate start = from.noonDate(zone).toTimeZone(zone).date();
    const QDate end = to.noonDate(zone).toTimeZone(zone).date();
    if (!start.isValid() || !end.isValid())
        return 0;
    return start.daysTo(end);
}

QDateTime LocalDay::noonDate(const QTimeZone &zone) const
{
    return instantOn(year, month, day, QTime(12, 0), zone);
}

QDateTime LocalDay::startDate(const QTimeZone &zone) const
{
    const QDate date = dateOf(year, month, day);
    if (!date.isValid())
        return distantPast();
    // Where midnight is skipped by a clock change, the day starts at the first valid instant.
    const QDateTime start = date.startOfDay(zone);
    return start.isValid() ? start : distantPast();
}

LocalDay LocalDay::addingDays(std::int64_t count, const QTimeZone &zone) const
{
    // Whole calendar days from this day's noon; the sum is checked because Qt's own
    // date arithmetic wraps silently far outside any real date.
    const QDate start = noonDate(zone).toTimeZone(zone).date();
    qint64 julianDay = 0;
    // An invalid start or an overflowing Julian day leaves the day as it was.
    if (!start.isValid() || __builtin_add_overflow(start.toJulianDay(), count, &julianDay))
        return *this;
    // For example, 2025-03-07 plus 30 moves the Julian day by 30 to 2025-04-06, whose noon the
    // zone must also express.
    return dayThroughNoon(QDate::fromJulianDay(julianDay), zone).value_or(*this);
}

LocalDay LocalDay::addingMonths(std::int64_t count, const QTimeZone &zone) const
{
    // Starting from day 1 means a 31st never spills into the next month.
    const QDate start = instantOn(year, month, 1, QTime(12, 0), zone).toTimeZone(zone).date();
    std::int64_t monthIndex = 0;
    if (!start.isValid()
        || __builtin_add_overflow(std::int64_t{start.year()} * 12 + (start.month() - 1), count,
                                  &monthIndex))
        return *this;
    // Floor division keeps negative indices right. Index -1 gives year (-1 - 11) / 12 = -1 and
    // month -1 + 12 + 1 = 12, which is December of year -1. Index 2025*12 + 10 + 3 gives February
    // 2026.
    const std::int64_t targetYear = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    const std::int64_t targetMonth = monthIndex - targetYear * 12 + 1;
    const auto target = dayThroughNoon(dateOf(targetYear, targetMonth, 1), zone);
    if (!target)
        return *this;
    return {target->year, target->month, 1};
}

std::vector<LocalDay> LocalDay::daysThrough(LocalDay end, const QTimeZone &zone) const
{
    std::vector<LocalDay> days;
    LocalDay current = *this;
    while (current <= end) {
        days.push_back(current);
        const LocalDay next = current.addingDays(1, zone);
        // A day the calendar cannot move past (or moves backwards) ends the list.
        if (next <= current)
            break;
        current = next;
    }
    return days;
}

QString LocalDay::description() const
{
    // The widths are minimums: year 7 prints as 0007, and year 12345 keeps all five digits.
    return QString::asprintf("%04lld-%02lld-%02lld", static_cast<long long>(year),
                             static_cast<long long>(month), static_cast<long long>(day));
}

QString LocalDay::shortLabel(const QLocale &locale) const
{
    return DayLabelFormatter::format(*this, DayLabelFormatter::Fields::monthAbbreviatedDay,
                                     locale);
}

QString LocalDay::weekdayLabel(const QLocale &locale) const
{
    return DayLabelFormatter::format(*this, DayLabelFormatter::Fields::weekdayMonthDay, locale);
}

QString LocalDay::fullLabel(const QLocale &locale) const
{
    return DayLabelFormatter::format(*this, DayLabelFormatter::Fields::weekdayMonthDayYear,
                                     locale);
}

QString LocalDay::monthLabel(const QLocale &locale) const
{
    return DayLabelFormatter::format(*this, DayLabelFormatter::Fields::monthYear, locale);
}

} // namespace tallyro::history
