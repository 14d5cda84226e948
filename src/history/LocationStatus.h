#pragma once

#include "history/StoredWords.h"

namespace tallyro::history {

// `checking` only ever lives in memory; a check run stores active, needsAccess or
// disconnected, and removing a location stores paused.
enum class LocationStatus { active, checking, paused, needsAccess, disconnected };

inline constexpr StoredWordTable<LocationStatus, 5> locationStatusWords{{
    {LocationStatus::active, u"active"},
    {LocationStatus::checking, u"checking"},
    {LocationStatus::paused, u"paused"},
    {LocationStatus::needsAccess, u"needsAccess"},
    {LocationStatus::disconnected, u"disconnected"},
}};

inline QString storedWord(LocationStatus status)
{
    return storedWordIn(locationStatusWords, status);
}

inline std::optional<LocationStatus> locationStatusFromStoredWord(QStringView word)
{
    return valueForStoredWord(locationStatusWords, word);
}

} // namespace tallyro::history
