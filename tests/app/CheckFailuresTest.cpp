/*
 * Checks that CheckFailures keeps a location's failure message across runs until a later run
 * commits that location or finds it unavailable; a cancelled run or one that failed as a whole
 * leaves it. follow reports whether the failures it holds changed.
 */
#include "app/CheckFailures.h"

#include <gtest/gtest.h>

namespace tallyro::app {
namespace {

using history::LocationID;

const LocationID music{QStringLiteral("music")};
const QString notAnswering = QStringLiteral("The drive \u201cMusic\u201d isn't answering.");

checking::CheckRunSummary failedRun()
{
    checking::CheckRunSummary run;
    run.failures[music] = notAnswering;
    return run;
}

TEST(CheckFailuresTest, AFailureStaysUntilTheLocationIsCheckedOrFoundGone)
{
    checking::CheckRunSummary committed;
    committed.committed.push_back({});
    committed.committed.back().locationID = music;
    checking::CheckRunSummary gone;
    gone.unavailable[music] = history::LocationStatus::disconnected;
    checking::CheckRunSummary stopped;
    stopped.cancelled = true;
    checking::CheckRunSummary wholeRunFailed;
    // An empty LocationID keys a failure of the whole run, which is never reported as a failure of
    // any location.
    wholeRunFailed.failures[LocationID{}] = QStringLiteral("disk I/O error");

    const struct Case {
        const char *name;
        checking::CheckRunSummary next;
        std::optional<QString> kept;
    } cases[] = {
        {"committed", committed, std::nullopt},
        {"gone", gone, std::nullopt},
        {"stopped before it", stopped, notAnswering},
        {"run failed as a whole", wholeRunFailed, notAnswering},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        CheckFailures failures;
        EXPECT_TRUE(failures.follow(failedRun()));
        EXPECT_EQ(failures.of(music), notAnswering);
        // Following the same failure a second time changes nothing, so follow returns false.
        EXPECT_FALSE(failures.follow(failedRun()));
        // follow returns true exactly when the next run clears the kept failure.
        EXPECT_EQ(failures.follow(test.next), !test.kept);
        EXPECT_EQ(failures.of(music), test.kept);
        EXPECT_EQ(failures.of(LocationID{}), std::nullopt);
    }
}

} // namespace
} // namespace tallyro::app
