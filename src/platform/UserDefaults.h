#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace tallyro::platform {

// The user's settings as typed values. Nothing registers defaults: a missing value, or one of
// the wrong type, reads as absent and the caller turns it into its own default.
//
// Stored files keep every value as text, so text is read back leniently where a number or a
// Boolean is asked for: an integer from decimal digits, a Boolean from "true"/"false",
// "yes"/"no" or "1"/"0" in any letter case (launch arguments say "YES" and "NO").
class UserDefaults {
public:
    virtual ~UserDefaults() = default;

    std::optional<QString> text(const QString &key) const;
    std::optional<std::int64_t> integer(const QString &key) const;
    std::optional<bool> boolean(const QString &key) const;

    void setText(const QString &key, const QString &value);
    void setInteger(const QString &key, std::int64_t value);
    void setBoolean(const QString &key, bool value);

    // The typed readings of one raw value; public so that every store reads alike.
    static std::optional<QString> textFrom(const QVariant &value);
    static std::optional<std::int64_t> integerFrom(const QVariant &value);
    static std::optional<bool> booleanFrom(const QVariant &value);

protected:
    // An invalid QVariant when the key is missing.
    virtual QVariant value(const QString &key) const = 0;
    virtual void store(const QString &key, const QVariant &value) = 0;
};

} // namespace tallyro::platform
