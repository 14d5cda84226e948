#include "history/ByteFormat.h"

#include "history/SaturatingArithmetic.h"

#include <QCoreApplication>

#include <array>
#include <charconv>
#include <limits>
#include <string>

namespace tallyro::history {

namespace {

struct Unit {
    double divisor;
    // The amount with the unit's symbol, translated when used.
    const char *pattern;
    int fractionDigits;
    // From this scaled value on the amount is shown whole.
    double wholeFrom;
};

constexpr double never = std::numeric_limits<double>::infinity();

// Megabytes from 99.95 on are shown whole ("100 MB", "512 MB").
constexpr std::array units{
    Unit{1e12, QT_TRANSLATE_NOOP("ByteFormat", "%1 TB"), 2, never},
    Unit{1e9, QT_TRANSLATE_NOOP("ByteFormat", "%1 GB"), 1, never},
    Unit{1e6, QT_TRANSLATE_NOOP("ByteFormat", "%1 MB"), 1, 99.95},
    Unit{1e3, QT_TRANSLATE_NOOP("ByteFormat", "%1 KB"), 0, never},
};

// A unit is used from the point where the smaller unit would round up to 1000.
constexpr double unitThreshold = 0.9995;

// Whether a decimal digit string, cut after `kept` digits, rounds up: to nearest, a tie to
// an even last digit.
bool roundsUp(const std::string &digits, std::size_t kept)
{
    if (kept >= digits.size() || digits[kept] < '5')
        return false;
    if (digits[kept] > '5' || digits.find_first_not_of('0', kept + 1) != std::string::npos)
        return true;
    return kept > 0 && (digits[kept - 1] - '0') % 2 == 1;
}

// Adds one to the last digit, carrying to the left; may grow the string by a leading "1".
void incrementDigits(std::string &digits)
{
    for (auto position = digits.rbegin(); position != digits.rend(); ++position) {
        if (*position != '9') {
            ++*position;
            return;
        }
        *position = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Rounds the decimal value the double stands for (its shortest exact-round-trip form, as a
// number formatter reads it), not the nearest binary neighbour, so 1.25 is a tie.
QString formatDecimal(double value, int fractionDigits, const QLocale &locale)
{
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed);
    const std::string text(buffer.data(), written.ptr);
    const std::size_t point = text.find('.');
    const std::string wholePart = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    std::string digits = wholePart + fraction;
    const std::size_t kept = wholePart.size() + static_cast<std::size_t>(fractionDigits);
    const bool up = roundsUp(digits, kept);
    digits.resize(kept, '0');
    if (up)
        incrementDigits(digits);

    const std::size_t wholeLength = digits.size() - static_cast<std::size_t>(fractionDigits);
    QString result = locale.toString(std::stoull(digits.substr(0, wholeLength)));
    if (fractionDigits > 0) {
        result += locale.decimalPoint();
        for (std::size_t index = wholeLength; index < digits.size(); ++index)
            result += locale.toString(digits[index] - '0');
    }
    return result;
}

} // namespace

QString formatBytes(std::int64_t bytes, const QLocale &locale)
{
    const std::uint64_t size = magnitude(bytes);
    const auto value = static_cast<double>(size);
    for (const Unit &unit : units) {
        if (unit.divisor * unitThreshold > value)
            continue;
        const double scaled = value / unit.divisor;
        const bool whole = scaled >= unit.wholeFrom;
        return QCoreApplication::translate("ByteFormat", unit.pattern)
            .arg(formatDecimal(scaled, whole ? 0 : unit.fractionDigits, locale));
    }
    const QString count = locale.toString(static_cast<qulonglong>(size));
    return size == 1 ? QCoreApplication::translate("ByteFormat", "%1 byte").arg(count)
                     : QCoreApplication::translate("ByteFormat", "%1 bytes").arg(count);
}

QString signedChangePhrase(std::int64_t bytes, const QLocale &locale)
{
    if (bytes == 0)
        return QCoreApplication::translate("ByteFormat", "no change");
    const QString amount = formatBytes(bytes, locale);
    return bytes > 0 ? QCoreApplication::translate("ByteFormat", "plus %1").arg(amount)
                     : QCoreApplication::translate("ByteFormat", "minus %1").arg(amount);
}

} // namespace tallyro::history
