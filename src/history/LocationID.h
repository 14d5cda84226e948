#pragma once

#include <QHashFunctions>
#include <QString>

#include <compare>

namespace tallyro::history {

// The identifier a location keeps for life; new locations get a fresh UUID text.
struct LocationID {
    QString rawValue;

    bool operator==(const LocationID &) const = default;
    std::strong_ordering operator<=>(const LocationID &) const = default;

    const QString &description() const { return rawValue; }
};

inline size_t qHash(const LocationID &id, size_t seed = 0)
{
    return qHash(id.rawValue, seed);
}

} // namespace tallyro::history
