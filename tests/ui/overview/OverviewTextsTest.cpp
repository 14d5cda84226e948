/*
 * Checks the wording built by the overview's static text functions. These cover the starting-point
 * notice and when it is shown, the day sentence, the where-it-went subtitle, and the
 * before-tracking card's amount, period, largest-week and largest-folder sentences. Each test
 * builds a minimal HistorySnapshot by hand, with the tracked helper supplying locations, and
 * compares whole strings or a distinctive part of them.
 */
#include "ui/overview/BeforeTallyroCard.h"
#include "ui/overview/OverviewPage.h"
#include "ui/overview/StartingPointNotice.h"
#include "ui/overview/WhereItWentCard.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace tallyro;
using namespace tallyro::ui;
using history::DayState;
using history::LocalDay;

namespace {

// Decimal megabyte: 1,250 of them are expected to read as "About +1.2 GB".
constexpr std::int64_t megabyte = 1'000'000;
const LocalDay today{2025, 3, 7};
const QString ready = u"Your starting point is ready. Future checks will show what changes."_qs;
const QString checking = u"Checking your files… The first check sets a starting point."_qs;

// Id, name and path suffix are the same string; an end day is given only for a location that
// stopped being tracked.
history::TrackedLocation tracked(QString id, std::optional<LocalDay> start,
                                 std::optional<LocalDay> end = std::nullopt)
{
    history::TrackedLocation made;
    made.id = {id};
    made.name = id;
    made.path = u"/home/u/"_qs + id;
    made.trackingStart = start;
    made.trackingEnd = end;
    return made;
}

TEST(StartingPointNoticeTest, ReadyOnceALocationStillCheckedHasItsStartingPoint)
{
    struct Case {
        std::vector<history::TrackedLocation> locations;
        QString text;
    };
    // Ready needs a location with a start and no end; an empty list, a location without a start,
    // or only a stopped one keeps the checking text.
    const std::vector<Case> cases{
        {{}, checking},
        {{tracked(u"first"_qs, std::nullopt)}, checking},
        {{tracked(u"first"_qs, today)}, ready},
        // A stopped location does not count, even with its starting point.
        {{tracked(u"old"_qs, LocalDay{2025, 2, 1}, LocalDay{2025, 3, 1}),
          tracked(u"new"_qs, std::nullopt)},
         checking},
        {{tracked(u"new"_qs, std::nullopt), tracked(u"docs"_qs, today)}, ready},
    };
    for (const Case &test : cases) {
        history::HistorySnapshot snapshot;
        snapshot.locations = test.locations;
        EXPECT_EQ(StartingPointNotice::text(snapshot), test.text) << test.locations.size();
    }
}

TEST(StartingPointNoticeTest, ShownOnlyWhileTrackingAHistoryWithoutChanges)
{
    history::HistorySnapshot empty;
    history::HistorySnapshot changed;
    changed.dayTotals[{u"a"_qs}][today] = history::ChangeTotals{10, 0, 1};
    history::HistorySnapshot checkedWithoutChange;
    checkedWithoutChange.dayTotals[{u"a"_qs}][today] = history::ChangeTotals{};
    // A day with zero totals still counts as no change, so the notice stays; any nonzero total
    // removes it, and outside tracking mode it never shows.
    EXPECT_TRUE(OverviewPage::showsStartingPointNotice(app::AppMode::tracking(), empty));
    EXPECT_TRUE(
        OverviewPage::showsStartingPointNotice(app::AppMode::tracking(), checkedWithoutChange));
    EXPECT_FALSE(OverviewPage::showsStartingPointNotice(app::AppMode::tracking(), changed));
    EXPECT_FALSE(OverviewPage::showsStartingPointNotice(app::AppMode::example(), empty));
    EXPECT_FALSE(OverviewPage::showsStartingPointNotice(app::AppMode::setup(), empty));
}

TEST(OverviewTextsTest, DaySentenceAndWhereItWentSubtitle)
{
    const LocalDay earlier{2025, 3, 2};
    EXPECT_EQ(OverviewPage::daySentence(today, today), u"Today's storage changes"_qs);
    EXPECT_EQ(OverviewPage::daySentence(earlier, today),
              u"Storage changes on "_qs + earlier.weekdayLabel());
    // For recorded and unchecked days the subtitle names the date, or says today; only an
    // estimated day switches to the estimate wording.
    const DayState recorded = DayState::recorded({}, false);
    EXPECT_EQ(WhereItWentCard::subtitle(today, today, recorded),
              u"Folders that changed today"_qs);
    EXPECT_EQ(WhereItWentCard::subtitle(earlier, today, recorded),
              u"Folders that changed on Mar 2"_qs);
    EXPECT_EQ(WhereItWentCard::subtitle(earlier, today, DayState::estimated({5, 1})),
              u"Estimated from file dates, before Tallyro started"_qs);
    EXPECT_EQ(WhereItWentCard::subtitle(earlier, today, DayState::noCheck()),
              u"Folders that changed on Mar 2"_qs);
}

history::FolderSummary estimateFolder(QString location, std::vector<QString> components,
                                      std::int64_t added)
{
    return {{{std::move(location)}, std::move(components)}, {added, 0, 1}};
}

TEST(BeforeTallyroCardTest, TextsOfTheEstimatedPeriod)
{
    history::HistorySnapshot snapshot;
    snapshot.locations = {tracked(u"Pictures"_qs, today)};
    // Totals of 1,250 MB in 1,234 files over an estimated period, with a largest week of 400 MB.
    history::EstimateSummary summary{{1'250 * megabyte, 1'234},
                                     {LocalDay{2025, 1, 2}, LocalDay{2025, 2, 20}},
                                     history::EstimateSummary::Week{LocalDay{2025, 2, 3},
                                                                    {400 * megabyte, 10}}};
    BeforeTallyroCard::Texts texts = BeforeTallyroCard::texts(
        summary, snapshot, {estimateFolder(u"Pictures"_qs, {u"2024"_qs, u"Trip"_qs}, 90 * megabyte)},
        u"/home/u"_qs);
    // The amount keeps one decimal in GB, and the period uses a thousands separator and an en dash
    // between its ends.
    EXPECT_EQ(texts.amount, u"About +1.2 GB"_qs);
    EXPECT_EQ(texts.period, u"in 1,234 files created Jan 2 – Feb 20"_qs);
    EXPECT_EQ(texts.largestWeek, u"Largest estimated week: week of Feb 3, about +400 MB."_qs);
    // The folder path is written from home as ~, then the location name and its components.
    EXPECT_EQ(texts.largestFolder,
              u"Largest estimated folder: Trip (~/Pictures/2024/Trip), about +90.0 MB."_qs);

    // No bytes, one file, no week; a folder at the location's top is named after it.
    summary.totals = {0, 1};
    // Without a week the largestWeek text becomes nullopt, and a zero-byte total reads "About 0
    // bytes" with no sign.
    summary.largestWeek.reset();
    texts = BeforeTallyroCard::texts(summary, snapshot,
                                     {estimateFolder(u"Pictures"_qs, {}, 5 * megabyte)},
                                     u"/home/u"_qs);
    EXPECT_EQ(texts.amount, u"About 0 bytes"_qs);
    EXPECT_TRUE(texts.period.startsWith(u"in 1 file created "_qs)) << texts.period.toStdString();
    EXPECT_EQ(texts.largestWeek, std::nullopt);
    EXPECT_EQ(texts.largestFolder,
              u"Largest estimated folder: Pictures (~/Pictures), about +5.0 MB."_qs);

    // Its location is no longer in the snapshot, or there is no folder: no folder sentence.
    EXPECT_EQ(BeforeTallyroCard::texts(summary, snapshot,
                                       {estimateFolder(u"gone"_qs, {u"x"_qs}, 5)}, u"/home/u"_qs)
                  .largestFolder,
              std::nullopt);
    EXPECT_EQ(BeforeTallyroCard::texts(summary, snapshot, {}, u"/home/u"_qs).largestFolder,
              std::nullopt);
}

TEST(BeforeTallyroCardTest, CaveatSpeaksOfThisComputer)
{
    // The caveat must speak of this computer and never name a Mac.
    EXPECT_TRUE(BeforeTallyroCard::caveat().contains(u"when it arrived on this computer."_qs));
    EXPECT_FALSE(BeforeTallyroCard::caveat().contains(u"Mac"_qs));
}

} // namespace
