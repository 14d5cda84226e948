/*
 * Formats days, instants and times through ICU date formatters built from a locale's best pattern
 * for a field skeleton. Each public method first turns its input into a wall-clock date and time,
 * re-expresses that as a UTC instant, and formats it with a formatter fixed to UTC, so the printed
 * fields match the wall clock. Formatters are opened lazily and cached per thread by locale name
 * and skeleton. When ICU cannot supply a formatter or the text overflows its buffer, each method
 * falls back to Qt's own locale formatting.
 */
#include "history/DayLabelFormatter.h"

#include "platform/SystemTimeZone.h"

#include <QDate>
#include <QTimeZone>

#include <unicode/udat.h>
#include <unicode/udatpg.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace tallyro::history {

namespace {

const char16_t *skeletonOf(DayLabelFormatter::Fields fields)
{
    switch (fields) {
    case DayLabelFormatter::Fields::monthAbbreviatedDay:
        return u"MMMd";
    case DayLabelFormatter::Fields::weekdayMonthDay:
        return u"EEEEMMMMd";
    case DayLabelFormatter::Fields::weekdayMonthDayYear:
        return u"EEEEMMMMdy";
    case DayLabelFormatter::Fields::monthYear:
        return u"MMMMy";
    }
    // Reached only for a value outside the four listed fields; a plain numeric date is used then.
    return u"yMd";
}

struct DateFormatCloser {
    void operator()(UDateFormat *format) const { udat_close(format); }
};

struct PatternGeneratorCloser {
    void operator()(UDateTimePatternGenerator *generator) const { udatpg_close(generator); }
};

using DateFormat = std::unique_ptr<UDateFormat, DateFormatCloser>;

// An abbreviated date with a short time, as a check's time is written in a list.
constexpr const char16_t *momentSkeleton = u"yMMMdjmm";
// Hours in the locale's own cycle, and minutes.
constexpr const char16_t *timeSkeleton = u"jmm";

// Wall-clock times are written as UTC instants, so the formatter never meets a clock change.
DateFormat openFormat(const QByteArray &localeID, const char16_t *skeleton)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UDateTimePatternGenerator, PatternGeneratorCloser> generator(
        udatpg_open(localeID.constData(), &status));
    if (U_FAILURE(status))
        return nullptr;
    // A best pattern of 128 UTF-16 units or more is treated as a failure rather than truncated.
    UChar pattern[128];
    const int32_t length = udatpg_getBestPattern(generator.get(), skeleton, -1,
                                                 pattern, std::size(pattern), &status);
    if (U_FAILURE(status) || length >= static_cast<int32_t>(std::size(pattern)))
        return nullptr;
    // Passing UDAT_PATTERN for both styles makes ICU use the generated pattern as given.
    DateFormat format(udat_open(UDAT_PATTERN, UDAT_PATTERN, localeID.constData(), u"UTC", -1,
                                pattern, length, &status));
    return U_SUCCESS(status) ? std::move(format) : nullptr;
}

// Opening a formatter loads locale data; each thread keeps the ones it has used.
UDateFormat *formatFor(const QLocale &locale, const char16_t *skeleton)
{
    // A failed open is stored too, as a null formatter, so the same locale and skeleton are not
    // retried on that thread.
    thread_local std::map<std::pair<QString, const char16_t *>, DateFormat> formats;
    const auto key = std::make_pair(locale.name(), skeleton);
    auto found = formats.find(key);
    if (found == formats.end()) {
        const QByteArray localeID =
            (locale.name() + QStringLiteral("@calendar=gregorian")).toLatin1();
        found = formats.emplace(key, openFormat(localeID, skeleton)).first;
    }
    return found->second.get();
}

// The wall-clock date and time in the locale's pattern for the skeleton; empty when ICU
// has no formatter for the locale.
std::optional<QString> formatWallClock(const QDateTime &wallClock, const char16_t *skeleton,
                                       const QLocale &locale)
{
    UDateFormat *format = formatFor(locale, skeleton);
    if (format == nullptr)
        return std::nullopt;
    // Keeps the date and clock reading but relabels them as UTC, matching the formatter's zone.
    const QDateTime asUTC(wallClock.date(), wallClock.time(), QTimeZone::utc());
    const auto when = static_cast<UDate>(asUTC.toMSecsSinceEpoch());
    UErrorCode status = U_ZERO_ERROR;
    UChar text[256];
    const int32_t length = udat_format(format, when, text, std::size(text), nullptr, &status);
    if (U_FAILURE(status) || length >= static_cast<int32_t>(std::size(text)))
        return std::nullopt;
    return QString::fromUtf16(text, length);
}

} // namespace

QString DayLabelFormatter::format(LocalDay day, Fields fields, const QLocale &locale)
{
    const QTimeZone zone = platform::SystemTimeZone::current();
    // Takes the day's first instant in the zone and reads back its calendar date there, then
    // carries that date at midnight UTC.
    const QDate shown = day.startDate(zone).toTimeZone(zone).date();
    return formatWallClock(shown.startOfDay(QTimeZone::utc()), skeletonOf(fields), locale)
        .value_or(locale.toString(shown, QLocale::LongFormat));
}

QString DayLabelFormatter::formatMoment(const QDateTime &when, const QLocale &locale)
{
    const QDateTime local = when.toTimeZone(platform::SystemTimeZone::current());
    return formatWallClock(local, momentSkeleton, locale)
        .value_or(locale.toString(local, QLocale::ShortFormat));
}

QString DayLabelFormatter::formatTime(QTime wallClock, const QLocale &locale)
{
    // The fixed date only carries the time; the time skeleton shows no date fields.
    return formatWallClock(QDateTime(QDate(2000, 1, 1), wallClock, QTimeZone::utc()),
                           timeSkeleton, locale)
        .value_or(locale.toString(wallClock, QLocale::ShortFormat));
}

} // namespace tallyro::history
