#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <concepts>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace tallyro::history {

// UTF-8 bytes bound as TEXT. File names on Linux are bytes, so paths can be stored
// byte-exact even when they are not valid UTF-8.
struct SQLiteText {
    QByteArray utf8;
    bool operator==(const SQLiteText &) const = default;
};

// A value as SQLite binds it: NULL, INTEGER, REAL, TEXT or BLOB.
using SQLiteValue = std::variant<std::monostate, std::int64_t, double, SQLiteText, QByteArray>;

// One statement parameter. Converts implicitly from the types the store binds, so a
// parameter list reads like {id, name, addedAt, bookmark}.
class SQLiteBindable {
public:
    SQLiteBindable() = default; // NULL
    SQLiteBindable(std::nullopt_t) {}
    SQLiteBindable(bool value) : m_value(std::int64_t{value ? 1 : 0}) {}
    template<std::integral Integer>
        requires(!std::same_as<Integer, bool>)
    SQLiteBindable(Integer value) : m_value(static_cast<std::int64_t>(value)) {}
    template<std::floating_point Real>
    SQLiteBindable(Real value) : m_value(static_cast<double>(value)) {}
    SQLiteBindable(const QString &text) : m_value(SQLiteText{text.toUtf8()}) {}
    SQLiteBindable(const char *text) : m_value(SQLiteText{QByteArray(text)}) {}
    SQLiteBindable(SQLiteText text) : m_value(std::move(text)) {}
    SQLiteBindable(QByteArray blob) : m_value(std::move(blob)) {}
    // Seconds since 1970 with their fraction.
    SQLiteBindable(const QDateTime &instant)
        : m_value(static_cast<double>(instant.toMSecsSinceEpoch()) / 1000.0)
    {
    }
    template<typename Wrapped>
    SQLiteBindable(const std::optional<Wrapped> &optional)
    {
        if (optional)
            m_value = SQLiteBindable(*optional).m_value;
    }

    const SQLiteValue &sqliteValue() const noexcept { return m_value; }

private:
    SQLiteValue m_value;
};

// Parameters bind by position: the first element to parameter 1.
using SQLiteParameters = std::vector<SQLiteBindable>;

} // namespace tallyro::history
