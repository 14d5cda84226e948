#pragma once

#include "history/StoredWords.h"

#include <QString>

#include <array>
#include <optional>

namespace tallyro::app {

// The main window's pages, in menu order.
enum class Destination { overview, activity, history, trends, locations };

inline constexpr std::array allDestinations{Destination::overview, Destination::activity,
                                            Destination::history, Destination::trends,
                                            Destination::locations};

inline constexpr history::StoredWordTable<Destination, 5> destinationWords{{
    {Destination::overview, u"overview"},
    {Destination::activity, u"activity"},
    {Destination::history, u"history"},
    {Destination::trends, u"trends"},
    {Destination::locations, u"locations"},
}};

inline QString storedWord(Destination destination)
{
    return history::storedWordIn(destinationWords, destination);
}

inline std::optional<Destination> destinationFromStoredWord(QStringView word)
{
    return history::valueForStoredWord(destinationWords, word);
}

// The digit that, with the command key, shows the page: "1" for the first page.
inline QString keyEquivalent(Destination destination)
{
    return QString::number(static_cast<int>(destination) + 1);
}

} // namespace tallyro::app
