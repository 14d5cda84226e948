/*
 * Checks the rewording that turns texts naming the original platform into Linux terms. One test
 * uses a table of whole texts and their expected results. The other test checks every entry of
 * platformWords against all the others.
 */
#include "ui/foundation/PlatformWords.h"

#include <gtest/gtest.h>

namespace tallyro::ui {
namespace {

TEST(PlatformWordsTest, TextsNamingTheOriginalPlatformAreSaidInLinuxTerms)
{
    // The cases show that a whole phrase is rewritten together, as in "Finder's terms" becoming
    // "the file manager's terms". They also show that only the matching part of a text changes.
    // The last text holds no original word, so it must come back unchanged.
    const std::vector<std::pair<QString, QString>> cases{
        {"Show in Finder", "Show in File Manager"},
        {"Reveal in Finder", "Reveal in File Manager"},
        {"Open Nearest Folder in Finder", "Open Nearest Folder in File Manager"},
        {"Tallyro can only check folders on drives connected to this Mac.",
         "Tallyro can only check folders on drives connected to this computer."},
        {"This file is no longer on your Mac.", "This file is no longer on your computer."},
        {"Waiting for your approval in System Settings › General › Login Items.",
         "Waiting for your approval in Settings › General › Login Items."},
        {"Start quietly in the menu bar", "Start quietly in the tray"},
        {"Show in menu bar", "Show in tray"},
        {"Capacity is shown per drive, in Finder's terms.",
         "Capacity is shown per drive, in the file manager's terms."},
        {"macOS can't find Tallyro to open at login.", "Linux can't find Tallyro to open at login."},
        {"Nothing was changed or deleted.", "Nothing was changed or deleted."},
    };
    for (const auto &[original, expected] : cases)
        EXPECT_EQ(inLinuxTerms(original), expected) << original.toStdString();
}

// No Linux term brings an original word back, whatever phrase is replaced first.
TEST(PlatformWordsTest, NoLinuxTermNamesTheOriginalPlatform)
{
    for (const PlatformWord &word : platformWords) {
        EXPECT_FALSE(word.linuxTerm.isEmpty());
        // A term that contained any original, its own included, could be rewritten again by a
        // later replacement. Ruling this out makes the order of replacement irrelevant.
        for (const PlatformWord &other : platformWords) {
            EXPECT_FALSE(word.linuxTerm.contains(other.original))
                << word.linuxTerm.toString().toStdString();
        }
        // Each original on its own must become exactly its own term, so no other entry alters it
        // first.
        EXPECT_EQ(inLinuxTerms(word.original.toString()), word.linuxTerm.toString());
    }
}

} // namespace
} // namespace tallyro::ui
