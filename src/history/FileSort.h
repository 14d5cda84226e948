/*
 * The ways the file list can be sorted, each paired with the word it is stored as, with lookups in
 * both directions.
 */
#pragma once

#include "history/StoredWords.h"

#include <array>

namespace tallyro::history {

enum class FileSort { largest, newest, name };

inline constexpr std::array allFileSorts{FileSort::largest, FileSort::newest, FileSort::name};

// These words are what gets stored, so changing one means an earlier stored choice no longer
// matches.
inline constexpr StoredWordTable<FileSort, 3> fileSortWords{{
    {FileSort::largest, u"largest"},
    {FileSort::newest, u"newest"},
    {FileSort::name, u"name"},
}};

inline QString storedWord(FileSort sort)
{
    return storedWordIn(fileSortWords, sort);
}

inline std::optional<FileSort> fileSortFromStoredWord(QStringView word)
{
    // A word not in the table gives no sort.
    return valueForStoredWord(fileSortWords, word);
}

} // namespace tallyro::history
