#include "history/DayLabelFormatter.h"

#include <QDate>
#include <QTimeZone>

#include <unicode/udat.h>
#include <unicode/udatpg.h>

#include <map>
#include <memory>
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
    return u"yMd";
}

struct DateFormatCloser {
    void operator()(UDateFormat *format) const { udat_close(format); }
};

struct PatternGeneratorCloser {
    void operator()(UDateTimePatternGenerator *generator) const { udatpg_close(generator); }
};

using DateFormat = std::unique_ptr<UDateFormat, DateFormatCloser>;

// Days are written as UTC midnights, so the formatter never meets a clock change.
DateFormat openFormat(const QByteArray &localeID, DayLabelFormatter::Fields fields)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UDateTimePatternGenerator, PatternGeneratorCloser> generator(
        udatpg_open(localeID.constData(), &status));
    if (U_FAILURE(status))
        return nullptr;
    UChar pattern[128];
    const int32_t length = udatpg_getBestPattern(generator.get(), skeletonOf(fields), -1,
                                                 pattern, std::size(pattern), &status);
    if (U_FAILURE(status) || length >= static_cast<int32_t>(std::size(pattern)))
        return nullptr;
    DateFormat format(udat_open(UDAT_PATTERN, UDAT_PATTERN, localeID.constData(), u"UTC", -1,
                                pattern, length, &status));
    return U_SUCCESS(status) ? std::move(format) : nullptr;
}

// Opening a formatter loads locale data; each thread keeps the ones it has used.
UDateFormat *formatFor(const QLocale &locale, DayLabelFormatter::Fields fields)
{
    thread_local std::map<std::pair<QString, DayLabelFormatter::Fields>, DateFormat> formats;
    const auto key = std::make_pair(locale.name(), fields);
    auto found = formats.find(key);
    if (found == formats.end()) {
        const QByteArray localeID =
            (locale.name() + QStringLiteral("@calendar=gregorian")).toLatin1();
        found = formats.emplace(key, openFormat(localeID, fields)).first;
    }
    return found->second.get();
}

} // namespace

QString DayLabelFormatter::format(LocalDay day, Fields fields, const QLocale &locale)
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDate shown = day.startDate(zone).toTimeZone(zone).date();
    UDateFormat *format = formatFor(locale, fields);
    if (format == nullptr)
        return locale.toString(shown, QLocale::LongFormat);
    const auto when = static_cast<UDate>(shown.startOfDay(QTimeZone::utc()).toMSecsSinceEpoch());
    UErrorCode status = U_ZERO_ERROR;
    UChar text[256];
    const int32_t length = udat_format(format, when, text, std::size(text), nullptr, &status);
    if (U_FAILURE(status) || length >= static_cast<int32_t>(std::size(text)))
        return locale.toString(shown, QLocale::LongFormat);
    return QString::fromUtf16(text, length);
}

} // namespace tallyro::history
