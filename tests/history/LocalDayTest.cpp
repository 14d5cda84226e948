/*
 * Pins down LocalDay's calendar arithmetic in named time zones. Adding days and counting days
 * between two days must not slip on days when the clocks change, and adding months lands on the
 * first of the month. Lists of days include both ends. The file also covers ordering, the stored
 * text form and how it parses, taking the day of an instant in a zone, noon and start-of-day
 * instants, the fallback for dates that cannot exist, and locale-dependent labels.
 */
#include "history/LocalDay.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <limits>

using tallyro::history::LocalDay;

namespace {

// Zones whose clocks change in 2025: on 9 March and 2 November in New York, and on 30 March and 26
// October in Berlin.
const QTimeZone newYork("America/New_York");
const QTimeZone berlin("Europe/Berlin");

// One row of the table: a zone name, a start day, a signed count of days, and the day it should
// give.
struct DayStep {
    const char *zone;
    LocalDay from;
    std::int64_t days;
    LocalDay expected;
};

class LocalDayAddingDays : public testing::TestWithParam<DayStep> {};

TEST_P(LocalDayAddingDays, NeverSlipsAcrossClockChanges)
{
    const DayStep &step = GetParam();
    EXPECT_EQ(step.from.addingDays(step.days, QTimeZone(step.zone)), step.expected);
}

// The rows step onto, off and across each zone's clock-change days, and across a year end and a
// leap day. The last row goes back 89 days from 7 March 2025: 6 to 1 March, 28 more to 1 February,
// 31 to 1 January, and 24 to 8 December.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalDayAddingDays,
    testing::Values(DayStep{"Europe/Berlin", {2025, 3, 29}, 1, {2025, 3, 30}},
                    DayStep{"Europe/Berlin", {2025, 3, 30}, -1, {2025, 3, 29}},
                    DayStep{"Europe/Berlin", {2025, 10, 25}, 1, {2025, 10, 26}},
                    DayStep{"Europe/Berlin", {2025, 10, 26}, -1, {2025, 10, 25}},
                    DayStep{"America/New_York", {2025, 3, 8}, 1, {2025, 3, 9}},
                    DayStep{"America/New_York", {2025, 3, 9}, 1, {2025, 3, 10}},
                    DayStep{"America/New_York", {2025, 3, 10}, -2, {2025, 3, 8}},
                    DayStep{"America/New_York", {2025, 11, 2}, 1, {2025, 11, 3}},
                    DayStep{"America/New_York", {2025, 11, 2}, -1, {2025, 11, 1}},
                    DayStep{"America/New_York", {2024, 12, 31}, 1, {2025, 1, 1}},
                    DayStep{"America/New_York", {2024, 2, 28}, 1, {2024, 2, 29}},
                    DayStep{"America/New_York", {2025, 3, 7}, 0, {2025, 3, 7}},
                    DayStep{"America/New_York", {2025, 3, 7}, -89, {2024, 12, 8}}));

// Each pair that spans a clock change still differs by exactly 1. 1 March 2024 to 1 March 2025 is
// 365, because 29 February 2024 comes before the start.
TEST(LocalDay, CountsDaysNoonToNoon)
{
    EXPECT_EQ(LocalDay::daysBetween({2025, 3, 8}, {2025, 3, 9}, newYork), 1);
    EXPECT_EQ(LocalDay::daysBetween({2025, 11, 2}, {2025, 11, 3}, newYork), 1);
    EXPECT_EQ(LocalDay::daysBetween({2025, 3, 29}, {2025, 3, 30}, berlin), 1);
    EXPECT_EQ(LocalDay::daysBetween({2025, 3, 7}, {2025, 3, 7}, newYork), 0);
    EXPECT_EQ(LocalDay::daysBetween({2025, 3, 7}, {2025, 3, 1}, newYork), -6);
    EXPECT_EQ(LocalDay::daysBetween({2024, 3, 1}, {2025, 3, 1}, newYork), 365);
}

// Each result is the first of the target month, whatever the start day. -15 months from March 2025
// gives December 2023, and +14 from November 2025 gives January 2027.
TEST(LocalDay, AddsMonthsToTheFirstOfTheMonth)
{
    EXPECT_EQ((LocalDay{2024, 1, 31}.addingMonths(1, newYork)), (LocalDay{2024, 2, 1}));
    EXPECT_EQ((LocalDay{2024, 3, 15}.addingMonths(-1, newYork)), (LocalDay{2024, 2, 1}));
    EXPECT_EQ((LocalDay{2024, 2, 29}.addingMonths(12, newYork)), (LocalDay{2025, 2, 1}));
    EXPECT_EQ((LocalDay{2024, 11, 20}.addingMonths(0, newYork)), (LocalDay{2024, 11, 1}));
    EXPECT_EQ((LocalDay{2025, 3, 7}.addingMonths(-15, newYork)), (LocalDay{2023, 12, 1}));
    EXPECT_EQ((LocalDay{2025, 11, 7}.addingMonths(14, newYork)), (LocalDay{2027, 1, 1}));
}

// An end before the start gives an empty list. The 89-days-back start gives 90 days, the length of
// the default retention window.
TEST(LocalDay, ListsDaysThroughAnEndDay)
{
    const LocalDay start{2025, 3, 7};
    EXPECT_TRUE(start.daysThrough({2025, 3, 6}, newYork).empty());
    EXPECT_EQ(start.daysThrough(start, newYork), std::vector<LocalDay>{start});
    const std::vector<LocalDay> leap{{2024, 2, 27}, {2024, 2, 28}, {2024, 2, 29}, {2024, 3, 1}};
    EXPECT_EQ((LocalDay{2024, 2, 27}.daysThrough({2024, 3, 1}, newYork)), leap);
    const LocalDay today{2025, 3, 20};
    EXPECT_EQ(today.addingDays(-89, newYork).daysThrough(today, newYork).size(), 90U);
    // Through the spring change, every day exactly once.
    EXPECT_EQ((LocalDay{2025, 3, 8}.daysThrough({2025, 3, 10}, newYork).size()), 3U);
}

// Comparison works by year, then month, then day, across a year end and across months with one or
// two digits.
TEST(LocalDay, OrdersByNumbersNotText)
{
    EXPECT_LT((LocalDay{2024, 12, 31}), (LocalDay{2025, 1, 1}));
    EXPECT_LT((LocalDay{2025, 2, 10}), (LocalDay{2025, 10, 2}));
}

// The year is padded to four digits. When parsing, one-digit fields, a doubled separator, a
// leading plus and a stray letter between fields are accepted. A missing day, empty text, a fourth
// field, a letter inside a field and a year too large to hold are all rejected.
TEST(LocalDay, StoredTextRoundTrip)
{
    EXPECT_EQ((LocalDay{987, 3, 7}.description()), "0987-03-07");
    EXPECT_EQ((LocalDay{2025, 12, 31}.description()), "2025-12-31");
    const std::vector<std::pair<QString, std::optional<LocalDay>>> cases{
        {"2025-03-07", LocalDay{2025, 3, 7}}, {"2025-3-7", LocalDay{2025, 3, 7}},
        {"2025--03-07", LocalDay{2025, 3, 7}}, {"+2025-03-07", LocalDay{2025, 3, 7}},
        {"2025-03", std::nullopt},             {"", std::nullopt},
        {"2025-x-03-07", LocalDay{2025, 3, 7}}, {"2025-03-07-01", std::nullopt},
        {"2025-0x3-07", std::nullopt},         {"99999999999999999999-01-01", std::nullopt},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(LocalDay::fromStoredText(text), expected) << text.toStdString();
}

// 23:30 on 7 March in New York is already 8 March in UTC. The day is taken in the given zone,
// whatever zone the instant carries.
TEST(LocalDay, TakesTheDayOfAnInstantInTheZone)
{
    const QDateTime lateEvening(QDate(2025, 3, 7), QTime(23, 30), newYork);
    ASSERT_EQ(lateEvening.toUTC().date(), QDate(2025, 3, 8));
    EXPECT_EQ(LocalDay::fromDate(lateEvening, newYork), (LocalDay{2025, 3, 7}));
    EXPECT_EQ(LocalDay::fromDate(lateEvening.toUTC(), newYork), (LocalDay{2025, 3, 7}));
}

TEST(LocalDay, NoonAndStartOfDaysAroundClockChanges)
{
    // 9 March 2025 is New York's first day of summer time, so noon there is 16:00 UTC.
    const QDateTime noon = LocalDay{2025, 3, 9}.noonDate(newYork);
    EXPECT_EQ(noon.toUTC(), QDateTime(QDate(2025, 3, 9), QTime(16, 0), QTimeZone::utc()));
    // In São Paulo, 4 November 2018 had no midnight: the day starts at 01:00.
    const QTimeZone saoPaulo("America/Sao_Paulo");
    const LocalDay skippedMidnight{2018, 11, 4};
    const QDateTime start = skippedMidnight.startDate(saoPaulo);
    ASSERT_TRUE(start.isValid());
    EXPECT_EQ(LocalDay::fromDate(start, saoPaulo), skippedMidnight);
}

// Month 13 cannot be built into a date, so noon and start of day fall back to 1 January of year 1.
TEST(LocalDay, ImpossibleDaysFallBackToTheDistantPast)
{
    const LocalDay impossible{2025, 13, 1};
    EXPECT_EQ(impossible.noonDate(newYork).toUTC().date(), QDate(1, 1, 1));
    EXPECT_EQ(impossible.startDate(newYork).toUTC().date(), QDate(1, 1, 1));
    // The list stops instead of walking back from the far past.
    EXPECT_EQ(impossible.daysThrough({2025, 14, 1}, newYork).size(), 1U);
    // Steps no calendar can take leave the day as it is.
    const LocalDay day{2025, 3, 7};
    constexpr auto huge = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(day.addingDays(huge, newYork), day);
    EXPECT_EQ(day.addingMonths(huge, newYork), day);
    EXPECT_EQ(day.addingDays(-huge, newYork), day);
    EXPECT_EQ(day.addingMonths(-huge, newYork), day);
    EXPECT_EQ(day.addingDays(1'000'000'000'000, newYork), day);
}

// The same day in English and German, with the month name and the order of fields depending on the
// locale.
TEST(LocalDay, LabelsFollowTheLocale)
{
    const LocalDay day{2025, 3, 7};
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(day.shortLabel(english), "Mar 7");
    EXPECT_EQ(day.weekdayLabel(english), "Friday, March 7");
    EXPECT_EQ(day.fullLabel(english), "Friday, March 7, 2025");
    EXPECT_EQ(day.monthLabel(english), "March 2025");
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(day.shortLabel(german), "7. März");
    EXPECT_EQ(day.fullLabel(german), "Freitag, 7. März 2025");
    EXPECT_EQ(day.monthLabel(german), "März 2025");
    // The default locale of the tests is United States English.
    EXPECT_EQ((LocalDay{2025, 11, 2}.shortLabel()), "Nov 2");
}

} // namespace
