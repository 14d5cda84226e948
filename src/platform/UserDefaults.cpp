/*
 * Reads and writes typed settings through the value and store pair a subclass supplies. Each
 * getter passes the raw variant to a static reader. That reader returns nullopt for a missing
 * (invalid) variant, for a type it doesn't read, and for text it can't parse.
 */
#include "platform/UserDefaults.h"

#include <QMetaType>

namespace tallyro::platform {

std::optional<QString> UserDefaults::text(const QString &key) const
{
    return textFrom(value(key));
}

std::optional<std::int64_t> UserDefaults::integer(const QString &key) const
{
    return integerFrom(value(key));
}

std::optional<bool> UserDefaults::boolean(const QString &key) const
{
    return booleanFrom(value(key));
}

void UserDefaults::setText(const QString &key, const QString &value)
{
    store(key, value);
}

void UserDefaults::setInteger(const QString &key, std::int64_t value)
{
    // Wrapped as qint64 so that the stored variant has type LongLong, which integerFrom reads back
    // among its integer types.
    store(key, QVariant::fromValue(qint64{value}));
}

void UserDefaults::setBoolean(const QString &key, bool value)
{
    store(key, value);
}

std::optional<QString> UserDefaults::textFrom(const QVariant &value)
{
    // Only a stored string counts: an integer 5 reads as absent, not as "5".
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<std::int64_t> UserDefaults::integerFrom(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        bool fits = false;
        const qint64 number = value.toLongLong(&fits);
        // A conversion QVariant reports as failed reads as absent rather than as zero.
        return fits ? std::optional<std::int64_t>(number) : std::nullopt;
    }
    case QMetaType::QString: {
        bool isNumber = false;
        // Base 10 is fixed and blanks are trimmed: " 42 " gives 42, while "0x2A" and "4.2" read as
        // absent.
        const qint64 number = value.toString().trimmed().toLongLong(&isNumber, 10);
        return isNumber ? std::optional<std::int64_t>(number) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<bool> UserDefaults::booleanFrom(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    // " YES " becomes "yes" and reads true; any other word, such as "on", reads as absent.
    const QString word = value.toString().trimmed().toLower();
    if (word == u"true" || word == u"yes" || word == u"1")
        return true;
    if (word == u"false" || word == u"no" || word == u"0")
        return false;
    return std::nullopt;
}

} // namespace tallyro::platform
