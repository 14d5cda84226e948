/*
 * Stores the command line as name/value pairs and answers lookups as text, number, count or
 * folder, falling back to the caller's default.
 */
#include "BenchArguments.h"

#include <algorithm>
#include <cstdlib>

BenchArguments::BenchArguments(int argc, char **argv)
{
    // Words pair up two at a time after the program name, so an unpaired last word is dropped.
    for (int index = 1; index + 1 < argc; index += 2)
        m_values[argv[index]] = argv[index + 1];
}

std::optional<std::string> BenchArguments::text(const std::string &name) const
{
    const auto found = m_values.find(name);
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

std::int64_t BenchArguments::number(const std::string &name, std::int64_t fallback) const
{
    const std::optional<std::string> value = text(name);
    return value ? std::atoll(value->c_str()) : fallback;
}

int BenchArguments::count(const std::string &name, int fallback) const
{
    const std::optional<std::string> value = text(name);
    // A given 0, negative or non-number value becomes 1.
    return value ? std::max(1, std::atoi(value->c_str())) : fallback;
}

QString BenchArguments::folder(const std::string &name, const QString &fallback) const
{
    const std::optional<std::string> value = text(name);
    return value ? QString::fromLocal8Bit(*value) : fallback;
}
