/*
 * Maps each location kind to the word stored for it, and a stored word back to its kind, through
 * one table.
 */
#pragma once

#include "history/StoredWords.h"

namespace tallyro::history {

enum class LocationKind { folder, volume };

inline constexpr StoredWordTable<LocationKind, 2> locationKindWords{{
    {LocationKind::folder, u"folder"},
    {LocationKind::volume, u"volume"},
}};

inline QString storedWord(LocationKind kind)
{
    return storedWordIn(locationKindWords, kind);
}

inline std::optional<LocationKind> locationKindFromStoredWord(QStringView word)
{
    return valueForStoredWord(locationKindWords, word);
}

} // namespace tallyro::history
