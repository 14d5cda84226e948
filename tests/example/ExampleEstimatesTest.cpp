/*
 * Checks the changes the example history estimates for the external drive's days before its
 * tracking starts. Each test gets the estimates from ExampleHistory::estimatedChanges for a window
 * and sorts them by day. The checks cover ids, location, source, observed time and day bounds, and
 * the order of each day's changes. They also check that a day's estimates stay the same when today
 * moves, and that a window with no room gives none.
 */
#include "ExampleTestTimes.h"

#include "example/ExampleEstimates.h"
#include "example/ExampleLocations.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace tallyro::example;
using namespace tallyro::example::fixtures;
using tallyro::history::FileChange;
using tallyro::history::LocalDay;

namespace {

// The second argument is the day 30 back, and the first test expects every estimate on days 31 to
// 89 back, so estimates stop the day before it.
std::vector<FileChange> estimatesFor(LocalDay today, const QTimeZone &zone)
{
    return ExampleHistory::estimatedChanges(today, today.addingDays(-30, zone), zone);
}

// std::map keeps days ascending and push_back keeps each day's changes in generation order, which
// the per-day order checks below depend on.
std::map<LocalDay, std::vector<FileChange>> byDay(const std::vector<FileChange> &changes)
{
    std::map<LocalDay, std::vector<FileChange>> days;
    for (const FileChange &change : changes)
        days[change.day].push_back(change);
    return days;
}

} // namespace

TEST(ExampleEstimatesTest, FillTheWindowBeforeTheDrivesStart)
{
    const QTimeZone zone = newYork();
    const LocalDay today = localDay(2026, 6, 10);
    const std::vector<FileChange> changes = estimatesFor(today, zone);
    ASSERT_FALSE(changes.empty());
    const QDateTime tenOClock = wallClock(zone, 2026, 5, 11, 10, 0);

    for (std::size_t index = 0; index < changes.size(); ++index) {
        const FileChange &change = changes[index];
        // Ids are negative and count down by position, so index 0 has -1 and index 4 has -5, apart
        // from stored ids, which count up from 1.
        EXPECT_EQ(change.id, -static_cast<std::int64_t>(index) - 1);
        EXPECT_EQ(change.locationID, ExampleHistory::driveLocation());
        EXPECT_EQ(change.source, tallyro::history::ChangeSource::estimated);
        // Every estimate shares one observed time, ten o'clock on 2026-05-11, the drive's tracking
        // start with estimates, rather than a time on its own day.
        EXPECT_EQ(change.observedAt, tenOClock);
        // With today 2026-06-10 this window runs from 2026-03-13 to 2026-05-10.
        EXPECT_GE(change.day, today.addingDays(-89, zone));
        EXPECT_LE(change.day, today.addingDays(-31, zone));
    }
    for (const auto &[day, ofDay] : byDay(changes)) {
        // One to three clips, then at most one export and one roll-up, in that order.
        std::size_t clips = 0;
        // Counts the leading run of changes whose first folder is Footage. A day that opens with
        // anything else gives 0 and fails the next check.
        while (clips < ofDay.size() && ofDay[clips].folder.front() == QStringLiteral("Footage"))
            ++clips;
        EXPECT_GE(clips, 1u);
        EXPECT_LE(clips, 3u);
        std::size_t next = clips;
        if (next < ofDay.size() && ofDay[next].folder.back() == QStringLiteral("Exports")) {
            EXPECT_GE(ofDay[next].byteDelta, 400'000'000);
            EXPECT_LE(ofDay[next].byteDelta, 4'200'000'000);
            ++next;
        }
        // Whatever follows must be one Cache roll-up with no name. Its bytes must split evenly
        // over its files, as 120 files of 2,000,000 bytes give 240,000,000.
        if (next < ofDay.size()) {
            const FileChange &rollUp = ofDay[next];
            EXPECT_EQ(rollUp.folder.back(), QStringLiteral("Cache"));
            EXPECT_TRUE(rollUp.name.isEmpty());
            EXPECT_GE(rollUp.fileCount, 40);
            EXPECT_LE(rollUp.fileCount, 400);
            EXPECT_EQ(rollUp.byteDelta % rollUp.fileCount, 0);
            ++next;
        }
        // Nothing may follow the roll-up, so a day holds at most clips plus two changes.
        EXPECT_EQ(next, ofDay.size());
        for (std::size_t clip = 0; clip < clips; ++clip) {
            EXPECT_EQ(ofDay[clip].folder.back(), day.description() + QStringLiteral(" A-cam"));
            EXPECT_TRUE(ofDay[clip].name.text().startsWith(QStringLiteral("A001_C")));
            EXPECT_GE(ofDay[clip].byteDelta, 1'800'000'000);
            EXPECT_LE(ofDay[clip].byteDelta, 9'500'000'000);
        }
    }
}

TEST(ExampleEstimatesTest, ADaysEstimatesDependOnlyOnItsDate)
{
    const QTimeZone zone = newYork();
    const auto earlier = byDay(estimatesFor(localDay(2026, 6, 10), zone));
    const auto later = byDay(estimatesFor(localDay(2026, 6, 24), zone));
    std::size_t sharedDays = 0;
    for (const auto &[day, changes] : earlier) {
        const auto match = later.find(day);
        // The later window starts 89 days before June 24, on 2026-03-27, so earlier days can't
        // appear in it.
        if (day < localDay(2026, 3, 27)) {
            EXPECT_EQ(match, later.end()); // before the later window
            continue;
        }
        ASSERT_NE(match, later.end()) << day.description().toStdString();
        ASSERT_EQ(changes.size(), match->second.size());
        // Ids are left out because they follow position in the whole result, which shifts when the
        // window does.
        for (std::size_t index = 0; index < changes.size(); ++index) {
            EXPECT_EQ(changes[index].folder, match->second[index].folder);
            EXPECT_EQ(changes[index].name, match->second[index].name);
            EXPECT_EQ(changes[index].byteDelta, match->second[index].byteDelta);
            EXPECT_EQ(changes[index].fileCount, match->second[index].fileCount);
        }
        ++sharedDays;
    }
    // Requiring more than ten shared days keeps the test from passing on an empty overlap.
    EXPECT_GT(sharedDays, 10u);
}

TEST(ExampleEstimatesTest, NoWindowGivesNoEstimates)
{
    const QTimeZone zone = newYork();
    const LocalDay today = localDay(2026, 6, 10);
    // With the boundary at the oldest of the 90 days, no day in the 90 lies before it.
    EXPECT_TRUE(ExampleHistory::estimatedChanges(today, today.addingDays(-89, zone), zone)
                    .empty());
}
