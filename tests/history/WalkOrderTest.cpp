#include "history/WalkOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace tallyro::history {
namespace {

// A name as the whole paths below it continue: a folder's with its "/".
std::string asPath(const FolderEntry &entry)
{
    return entry.name.toStdString() + (entry.kind == FolderEntry::Kind::folder ? "/" : "");
}

// Names of up to eleven bytes from bytes around "/" and past 0x7F, so that many share
// their first eight bytes and end at every place, as files and as folders.
std::vector<FolderEntry> trickyEntries()
{
    const std::string bytes = std::string("-.0a") + '\xff';
    std::mt19937 random(7);
    std::vector<FolderEntry> entries;
    for (int count = 0; count < 3000; ++count) {
        std::string name = random() % 2 ? "abcdefg" : "";
        const std::size_t extra = 1 + random() % 4;
        for (std::size_t index = 0; index < extra; ++index)
            name += bytes[random() % bytes.size()];
        const auto kind = random() % 2 ? FolderEntry::Kind::folder : FolderEntry::Kind::file;
        entries.push_back({.name = QByteArray::fromStdString(name), .kind = kind});
    }
    return entries;
}

TEST(WalkOrderTest, EntriesComeInTheOrderOfTheirWholePaths)
{
    std::vector<FolderEntry> entries = trickyEntries();
    sortInWalkOrder(entries);
    // Every path below an entry starts with its asPath, and "/" sorts after the end of a
    // name: paths in byte order make asPath in byte order.
    std::vector<std::string> paths;
    for (const FolderEntry &entry : entries)
        paths.push_back(asPath(entry));
    EXPECT_TRUE(std::is_sorted(paths.begin(), paths.end()));
    EXPECT_EQ(paths.size(), 3000u);
}

TEST(WalkOrderTest, EveryEntryIsKeptWithItsOwnFields)
{
    std::vector<FolderEntry> entries;
    for (std::int64_t index = 0; index < 1000; ++index)
        entries.push_back({.name = QByteArray::number((index * 7919) % 1000), .size = index});
    sortInWalkOrder(entries);
    for (std::size_t place = 0; place < entries.size(); ++place) {
        const std::int64_t index = entries[place].size;
        EXPECT_EQ(entries[place].name, QByteArray::number((index * 7919) % 1000));
    }
    EXPECT_EQ(entries.front().name, "0");
    EXPECT_EQ(entries.back().name, "999");
}

} // namespace
} // namespace tallyro::history
