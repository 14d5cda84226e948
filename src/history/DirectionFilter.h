#pragma once

#include "history/StoredWords.h"

#include <array>

namespace tallyro::history {

// Which changes a list keeps: every one, those that added space, or those that freed it.
enum class DirectionFilter { all, added, freed };

inline constexpr std::array allDirectionFilters{DirectionFilter::all, DirectionFilter::added,
                                                DirectionFilter::freed};

inline constexpr StoredWordTable<DirectionFilter, 3> directionFilterWords{{
    {DirectionFilter::all, u"all"},
    {DirectionFilter::added, u"added"},
    {DirectionFilter::freed, u"freed"},
}};

inline QString storedWord(DirectionFilter direction)
{
    return storedWordIn(directionFilterWords, direction);
}

inline std::optional<DirectionFilter> directionFilterFromStoredWord(QStringView word)
{
    return valueForStoredWord(directionFilterWords, word);
}

} // namespace tallyro::history
