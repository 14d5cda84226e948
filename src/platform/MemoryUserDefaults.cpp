/*
 * Reads and writes settings in the public map, keyed by name.
 */
#include "platform/MemoryUserDefaults.h"

namespace tallyro::platform {

QVariant MemoryUserDefaults::value(const QString &key) const
{
    const auto found = values.find(key);
    // A key never stored gives an invalid QVariant.
    return found == values.end() ? QVariant() : found->second;
}

void MemoryUserDefaults::store(const QString &key, const QVariant &value)
{
    // Storing again replaces the earlier value.
    values[key] = value;
}

} // namespace tallyro::platform
