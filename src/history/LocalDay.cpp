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

QDate dateOf(std::int64_t year, std::int64_t month, std::int64_t day)
{
    if (!fitsInInt(year) || !fitsInInt(month) || !fitsInInt(day))
        return {};
    return QDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

QDateTime instantOn(std::int64_t year, std::int64_t month, std::int64_t day, QTime time,
                    const QTimeZone &zone)
{
    const QDate date = dateOf(year, month, day);
    if (!date.isValid())
        return distantPast();
    const QDateTime instant(date, time, zone);
    return instant.isValid() ? instant : distantPast();
}

// Base-10 digits, optionally led by "+"; anything else, or a value out of range, is none.
std::optional<std::int64_t> parseInteger(QStringView piece)
{
    if (piece.startsWith(u'+'))
        piece = piece.mid(1);
    if (piece.isEmpty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const QChar character : piece) {
        if (character < u'0' || character > u'9')
            return std::nullopt;
        const int digit = character.unicode() - u'0';
        if (__builtin_mul_overflow(value, 10, &value)
            || __builtin_add_overflow(value, digit, &value))
            return std::nullopt;
    }
    return value;
}

} // namespace

LocalDay LocalDay::fromDate(const QDateTime &instant, const QTimeZone &zone)
{
    const QDate date = instant.toTimeZone(zone).date();
    if (!date.isValid())
        return {1970, 1, 1};
    return {date.year(), date.month(), date.day()};
}

std::optional<LocalDay> LocalDay::fromStoredText(QStringView text)
{
    std::vector<std::int64_t> numbers;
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
    const QDateTime later = noonDate(zone).addDays(count);
    if (!later.isValid())
        return *this;
    return fromDate(later, zone);
}

LocalDay LocalDay::addingMonths(std::int64_t count, const QTimeZone &zone) const
{
    if (!fitsInInt(count))
        return *this;
    const QDateTime firstNoon = instantOn(year, month, 1, QTime(12, 0), zone);
    const QDateTime later = firstNoon.addMonths(static_cast<int>(count));
    if (!later.isValid())
        return *this;
    const LocalDay result = fromDate(later, zone);
    return {result.year, result.month, 1};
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
