#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <utility>

namespace tallyro::history {

// Enumerations that are stored or kept in settings map each case to one fixed word.
template <typename Enum, std::size_t Count>
using StoredWordTable = std::array<std::pair<Enum, const char16_t *>, Count>;

template <typename Enum, std::size_t Count>
QString storedWordIn(const StoredWordTable<Enum, Count> &table, Enum value)
{
    for (const auto &[candidate, word] : table) {
        if (candidate == value)
            return QString::fromUtf16(word);
    }
    return {};
}

// Exact, case-sensitive match; an unknown word gives no value.
template <typename Enum, std::size_t Count>
std::optional<Enum> valueForStoredWord(const StoredWordTable<Enum, Count> &table,
                                       QStringView word)
{
    for (const auto &[candidate, text] : table) {
        if (word == QStringView(text))
            return candidate;
    }
    return std::nullopt;
}

} // namespace tallyro::history
