/*
 * Checks the text, symbols, tints and spoken phrases that row and summary presenters derive from
 * change totals and names, using the twoLocations snapshot. summaryOf builds a folder summary from
 * components and totals, in the home location unless told otherwise. The cases cover singular and
 * plural counts, thousands separators, the minus sign for freed amounts, estimated roll-ups, a
 * location the snapshot lacks, and the shared scale for contributor bars.
 */
#include "ActivityFixtures.h"
#include "ui/activity/ContributorRowContent.h"
#include "ui/activity/FileKindSymbol.h"
#include "ui/activity/FileRowContent.h"
#include "ui/activity/FolderRowContent.h"
#include "ui/activity/LevelSummaryContent.h"

#include <gtest/gtest.h>

using namespace tallyro;
using namespace tallyro::ui;
using namespace tallyro::ui::testing;

namespace {

// Totals read as added, freed, then count, as the cases below rely on.
history::FolderSummary summaryOf(std::vector<QString> components, history::ChangeTotals totals,
                                 QString location = u"home"_qs)
{
    return {{{std::move(location)}, std::move(components)}, totals};
}

} // namespace

TEST(FileKindSymbol, UsesTheLastExtensionIgnoringCase)
{
    // Only the last extension decides, ignoring case, so backup.tar.gz is an archive; Makefile,
    // with no extension, gets doc, as plain text does.
    const std::pair<QString, QString> cases[] = {
        {u"IMG_0001.JPG"_qs, u"photo"_qs},
        {u"Makefile"_qs, u"doc"_qs},
        {u"backup.tar.gz"_qs, u"archivebox"_qs},
        {u"notes.txt"_qs, u"doc"_qs},
        {u"clip.mov"_qs, u"film"_qs},
        {u"song.aiff"_qs, u"waveform"_qs},
        {u"paper.pdf"_qs, u"doc.richtext"_qs},
        {u"main.o"_qs, u"chevron.left.forwardslash.chevron.right"_qs},
        {u"index.db"_qs, u"cylinder"_qs},
    };
    for (const auto &[name, symbol] : cases)
        EXPECT_EQ(fileKindSymbol(name), symbol) << name.toStdString();
}

TEST(FolderRowContent, ShowsCountsAmountsAndSpeaksThem)
{
    const history::HistorySnapshot snapshot = twoLocations();
    // 1.2 GB added against 45 MB freed nets positive, so the tint is growth; freed text uses the
    // minus sign U+2212, and the detail joins path and count with a middle dot.
    const FolderRowContent one = FolderRowContent::make(
        summaryOf({u"Pictures"_qs, u"Photos"_qs}, {1'200'000'000, 45'000'000, 1}), snapshot,
        false, home);
    EXPECT_EQ(one.symbol, u"folder"_qs);
    EXPECT_EQ(one.tint, ThemeColor::growthFill());
    EXPECT_EQ(one.name, u"Photos"_qs);
    EXPECT_EQ(one.detail, u"~/Pictures/Photos \u00B7 1 change"_qs);
    EXPECT_EQ(one.addedText, u"+1.2 GB"_qs);
    EXPECT_EQ(one.freedText, u"\u221245.0 MB"_qs);
    EXPECT_EQ(one.spoken, u"Folder Photos, ~/Pictures/Photos. 1 change. Added 1.2 GB, freed "
                          u"45.0 MB, net plus 1.2 GB."_qs);
    EXPECT_EQ(one.hint, u"Shows what changed inside"_qs);

    // With added and freed both zero, both amount texts are empty, the tint is secondary ink, and
    // 1234 is written 1,234.
    const FolderRowContent many =
        FolderRowContent::make(summaryOf({u"Site.app"_qs}, {0, 0, 1234}), snapshot, false, home);
    EXPECT_EQ(many.symbol, u"shippingbox"_qs);
    EXPECT_EQ(many.tint, ThemeColor::inkSecondary());
    EXPECT_EQ(many.detail, u"~/Site.app \u00B7 1,234 changes"_qs);
    EXPECT_TRUE(many.addedText.isEmpty());
    EXPECT_TRUE(many.freedText.isEmpty());
    EXPECT_TRUE(many.spoken.contains(u". 1,234 changes. "_qs));

    const FolderRowContent gone =
        FolderRowContent::make(summaryOf({u"x"_qs}, {0, 10, 3}, u"gone"_qs), snapshot, true, home);
    EXPECT_EQ(gone.tint, ThemeColor::reductionFill());
    EXPECT_EQ(gone.detail, u" \u00B7 3 files"_qs);
    EXPECT_EQ(gone.spoken, u"Folder x, . Estimated from file dates: 3 files, about 0 bytes."_qs);
}

TEST(FileRowContent, ShowsMeasuredAndEstimatedChanges)
{
    const history::HistorySnapshot snapshot = twoLocations();
    const FileRowContent measured = FileRowContent::make(
        change(1, {u"Documents"_qs}, u"report.pdf"_qs, 2'000'000), snapshot, home);
    EXPECT_EQ(measured.symbol, u"doc.richtext"_qs);
    EXPECT_EQ(measured.folderLine, u"~/Documents"_qs);
    EXPECT_EQ(measured.kindTitle, u"Grew"_qs);
    EXPECT_EQ(measured.kindSymbol, u"arrow.up.square"_qs);
    EXPECT_TRUE(measured.time.startsWith(u"3:41"_qs)) << measured.time.toStdString();
    EXPECT_EQ(measured.spoken,
              u"report.pdf, grew, plus 2.0 MB, at %1. In ~/Documents."_qs.arg(measured.time));
    EXPECT_EQ(measured.hint, u"Shows details"_qs);

    // An empty name, a negative size, twelve files and an estimated source make a roll-up: spoken
    // as smaller files with a creation date and no time of day.
    history::FileChange rollUp = change(2, {u"Cache"_qs}, QString(), -3'000, u"gone"_qs);
    rollUp.fileCount = 12;
    rollUp.source = history::ChangeSource::estimated;
    const FileRowContent estimated = FileRowContent::make(rollUp, snapshot, home);
    EXPECT_EQ(estimated.symbol, u"square.stack"_qs);
    EXPECT_EQ(estimated.tint, ThemeColor::reductionFill());
    EXPECT_TRUE(estimated.isEstimate);
    EXPECT_TRUE(estimated.time.isEmpty());
    EXPECT_EQ(estimated.spoken, u"12 smaller files, estimated from file dates: about 3 KB, "
                                u"created Friday, March 7, 2025. In ."_qs);
}

TEST(LevelSummaryContent, CountsAndSignsTheTotals)
{
    // Totals are added, freed, count: 0 added against 5 MB freed nets −5.0 MB in reduction ink as
    // the third amount.
    const LevelSummaryContent one = LevelSummaryContent::make({0, 5'000'000, 1}, false);
    EXPECT_EQ(one.count, u"1 change"_qs);
    ASSERT_EQ(one.amounts.size(), 3u);
    EXPECT_EQ(one.amounts[2].value, u"\u22125.0 MB"_qs);
    EXPECT_EQ(one.amounts[2].color, ThemeColor::reductionInk());
    // Equal added and freed net to "0 bytes" in plain ink.
    const LevelSummaryContent even = LevelSummaryContent::make({7, 7, 1234}, false);
    EXPECT_EQ(even.count, u"1,234 changes"_qs);
    EXPECT_EQ(even.amounts[2].value, u"0 bytes"_qs);
    EXPECT_EQ(even.amounts[2].color, ThemeColor::ink());
    // An estimate gives a single "About" amount and counts files instead of changes, even for zero
    // totals.
    const LevelSummaryContent estimate = LevelSummaryContent::make({2'000, 0, 1}, true);
    EXPECT_EQ(estimate.count, u"1 file"_qs);
    ASSERT_EQ(estimate.amounts.size(), 1u);
    EXPECT_EQ(estimate.amounts[0].label, u"About"_qs);
    EXPECT_EQ(estimate.amounts[0].value, u"+2 KB"_qs);
    EXPECT_EQ(LevelSummaryContent::make({0, 0, 0}, true).amounts[0].value, u"0 bytes"_qs);
}

TEST(ContributorRowContent, NamesThePlaceAndSharesOneScale)
{
    const history::HistorySnapshot snapshot = twoLocations();
    const ContributorRowContent photos = ContributorRowContent::make(
        summaryOf({u"Pictures"_qs, u"Photos"_qs}, {1'200'000'000, 0, 2}), snapshot, home);
    EXPECT_EQ(photos.name, u"Photos"_qs);
    EXPECT_EQ(photos.place, u"~/Pictures"_qs);
    EXPECT_EQ(photos.spoken, u"Photos, in ~/Pictures. plus 1.2 GB."_qs);
    EXPECT_EQ(photos.hint, u"Opens this folder's activity"_qs);

    // With no components the contributor stands for the location itself, named from the snapshot
    // and placed at its path.
    const ContributorRowContent top =
        ContributorRowContent::make(summaryOf({}, {5, 5, 2}, u"media"_qs), snapshot, home);
    EXPECT_EQ(top.name, u"Media"_qs);
    EXPECT_EQ(top.place, u"/media/x"_qs);
    EXPECT_EQ(top.spoken, u"Media, in /media/x. no change."_qs);

    const ContributorRowContent gone =
        ContributorRowContent::make(summaryOf({u"a"_qs, u"b"_qs}, {}, u"gone"_qs), snapshot, home);
    EXPECT_EQ(gone.name, u"b"_qs);
    EXPECT_TRUE(gone.place.isEmpty());

    // maxMagnitude is 0 for no summaries, otherwise the largest single amount: 4,000 added beats
    // 1,000 freed.
    EXPECT_EQ(ContributorRowContent::maxMagnitude({}), 0);
    EXPECT_EQ(ContributorRowContent::maxMagnitude(
                  {summaryOf({u"a"_qs}, {4'000, 0, 1}), summaryOf({u"b"_qs}, {0, 1'000, 1})}),
              4'000);
}
