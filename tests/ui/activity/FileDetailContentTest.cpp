/*
 * Checks what FileDetailContent::make builds for one change's detail sheet: the title, symbol,
 * kind and tint, the labelled facts in order, and the path handed to the file manager. Changes are
 * placed in the fixture's two locations and the home folder, so the tests cover a path under home,
 * a path in another location, and a location that no longer exists. labels() gives the fact labels
 * in order for comparing the whole list at once.
 */
#include "ActivityFixtures.h"
#include "ui/activity/FileDetailContent.h"

#include <gtest/gtest.h>

using namespace tallyro;
using namespace tallyro::ui;
using namespace tallyro::ui::testing;

namespace {

using Fact = FileDetailContent::Fact;

std::vector<QString> labels(const FileDetailContent &content)
{
    std::vector<QString> result;
    for (const Fact &fact : content.facts)
        result.push_back(fact.label);
    return result;
}

} // namespace

TEST(FileDetailContent, MeasuredChange)
{
    const FileDetailContent freed = FileDetailContent::make(
        change(1, {u"Documents"_qs}, u"old.mov"_qs, -2'500'000), twoLocations(), home);
    // The .mov file gets the film symbol; a negative amount is labelled Shrank.
    EXPECT_EQ(freed.symbol, u"film"_qs);
    EXPECT_EQ(freed.kind, u"Shrank"_qs);
    EXPECT_EQ(labels(freed), (std::vector{u"Full path"_qs, u"Change"_qs, u"Recorded"_qs,
                                         u"Location"_qs, u"Source"_qs}));
    EXPECT_EQ(freed.facts[0].value, u"~/Documents/old.mov"_qs);
    // The rounded size uses the minus sign U+2212, while the exact byte count keeps an ASCII
    // hyphen with thousands separators.
    EXPECT_EQ(freed.facts[1].value, u"\u22122.5 MB (-2,500,000 bytes)"_qs);
    // Only the start of the timestamp is fixed; the rest of the text is not compared.
    EXPECT_TRUE(freed.facts[2].value.startsWith(u"Friday, March 7, 2025 at 3:41"_qs))
        << freed.facts[2].value.toStdString();
    EXPECT_EQ(freed.facts[3].value, u"Home \u2014 ~"_qs);
    EXPECT_EQ(freed.facts[4].value, u"Measured by a check"_qs);
    // The file-manager path is the location's full path plus the relative components, in UTF-8
    // bytes, not the abbreviated display text.
    EXPECT_EQ(freed.fileManagerPath, (home + u"/Documents/old.mov"_qs).toUtf8());

    const FileDetailContent unchanged =
        FileDetailContent::make(change(2, {}, u"same.txt"_qs, 0), twoLocations(), home);
    EXPECT_EQ(unchanged.tint, ThemeColor::rule());
    EXPECT_EQ(unchanged.facts[1].value, u"0 bytes (0 bytes)"_qs);
    // A positive amount gets a plus sign; 1,234,567 bytes round to 1.2 MB.
    EXPECT_EQ(FileDetailContent::amountText(1'234'567), u"+1.2 MB (1,234,567 bytes)"_qs);
}

TEST(FileDetailContent, EstimatedRollUp)
{
    // An empty file name with a file count makes this a roll-up of many files rather than a single
    // file.
    history::FileChange rollUp =
        change(3, {u"Music"_qs}, QString(), 3'400'000'000, u"media"_qs);
    rollUp.fileCount = 1'250;
    rollUp.source = history::ChangeSource::estimated;
    const FileDetailContent content = FileDetailContent::make(rollUp, twoLocations(), home);
    EXPECT_EQ(content.symbol, u"square.stack"_qs);
    EXPECT_EQ(content.title, u"1,250 smaller files"_qs);
    EXPECT_EQ(content.kind, u"Estimated"_qs);
    EXPECT_EQ(labels(content), (std::vector{u"Folder"_qs, u"Estimate"_qs, u"Created"_qs,
                                           u"Location"_qs, u"Source"_qs}));
    // The media location is not under home, so its path is shown in full without the ~ form.
    EXPECT_EQ(content.facts[0].value, u"/media/x/Music"_qs);
    EXPECT_EQ(content.facts[1].value,
              u"About +3.4 GB (3,400,000,000 bytes) in 1,250 files"_qs);
    // A roll-up's created fact shows only the day, with no time or year.
    EXPECT_EQ(content.facts[2].value, u"Friday, March 7"_qs);
    EXPECT_EQ(content.facts[4].value, u"Estimated from file dates"_qs);
    EXPECT_TRUE(content.note.startsWith(u"Estimated from file dates and current sizes."_qs));
}

TEST(FileDetailContent, RemovedLocationOffersNoFileManagerPath)
{
    const FileDetailContent content = FileDetailContent::make(
        change(4, {u"a"_qs, u"b"_qs}, u"c.txt"_qs, 10, u"gone"_qs), twoLocations(), home);
    EXPECT_EQ(content.facts[0].value, u"a/b/c.txt"_qs);
    EXPECT_EQ(content.facts[3].value, u"Removed location"_qs);
    EXPECT_EQ(content.fileManagerPath, std::nullopt);
}
