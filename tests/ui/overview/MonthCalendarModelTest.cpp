/*
 * Tests MonthCalendarModel, which lays one month out as a grid of optional days, and the month
 * limits of MonthNavigator. Each model is built from Inputs plus a time zone and locale. The
 * Inputs are the shown month, the selected day, today, the earliest saved day, a per-day state
 * callback, an estimate callback and a flag. The tests then read gridDays, weekdaySymbols,
 * maxMagnitude, single cells, and the day an arrow key would select. Leading blanks depend on the
 * locale's first weekday, and key moves are bounded by the earliest saved day and today.
 */
#include "ui/overview/MonthCalendarModel.h"
#include "ui/overview/MonthNavigator.h"

#include "CaseName.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tallyro::ui;
using tallyro::history::ChangeTotals;
using tallyro::history::DayState;
using tallyro::history::EstimateTotals;
using tallyro::history::LocalDay;

namespace {

// The default zone for every model here; its spring clock change falls in March, which the "clock
// change" grid case and the arrow-key test step across.
const QTimeZone newYork("America/New_York");
// US English starts weeks on Sunday and UK English on Monday, so each grid case is checked against
// both starting weekdays.
const QLocale sundayFirst(QLocale::English, QLocale::UnitedStates);
const QLocale mondayFirst(QLocale::English, QLocale::UnitedKingdom);

// Defaults put the selection on the 20th, today at the end of March and history from the start of
// the year; every day reports no check, no estimate exists, and the last field is false.
MonthCalendarModel::Inputs inputsFor(LocalDay month, LocalDay selected = {2025, 3, 20},
                                     LocalDay today = {2025, 3, 31},
                                     LocalDay earliest = {2025, 1, 1})
{
    return {month, selected, today, earliest,
            [](LocalDay) { return DayState::noCheck(); },
            [](LocalDay) { return std::optional<EstimateTotals>(); }, false};
}

// Only the locale and zone vary here, which is all the grid and weekday-symbol tests need.
MonthCalendarModel calendarOf(LocalDay month, const QLocale &locale = sundayFirst,
                              const QTimeZone &zone = newYork)
{
    return MonthCalendarModel(inputsFor(month), zone, locale);
}

// Counts the placeholder slots; the grid tests show they come only before the 1st, so the count is
// the offset of the 1st.
std::size_t blanks(const MonthCalendarModel &calendar)
{
    const auto &days = calendar.gridDays();
    return std::size_t(std::count(days.begin(), days.end(), std::nullopt));
}

} // namespace

// The day part of month is often not the 1st, showing that any day selects its whole month.
struct GridCase {
    LocalDay month;
    int firstWeekday; // Qt numbering, Monday = 1
    // Length of the month; the grid's last slot must hold this day.
    std::size_t days;
};

// Prints each generated case as its month, so a failure names the month instead of raw bytes.
void PrintTo(const GridCase &example, std::ostream *stream)
{
    *stream << example.month.description().toStdString();
}

class MonthCalendarGrid : public testing::TestWithParam<GridCase> {};

TEST_P(MonthCalendarGrid, CountsBlanksFromTheLocalesFirstWeekday)
{
    const GridCase &example = GetParam();
    // Sunday-first: Sunday gives none, Monday one... Monday-first: Monday none, Sunday six.
    const std::size_t fromSunday = std::size_t(example.firstWeekday % 7);
    // For a Wednesday first (3): 3 % 7 = 3 blanks under Sunday-first and 3 − 1 = 2 under
    // Monday-first.
    const std::size_t fromMonday = std::size_t(example.firstWeekday - 1);
    for (const auto &[locale, expected] :
         {std::pair(sundayFirst, fromSunday), std::pair(mondayFirst, fromMonday)}) {
        const MonthCalendarModel calendar = calendarOf(example.month, locale);
        EXPECT_EQ(blanks(calendar), expected) << locale.name().toStdString();
        // ASSERT because the indexing below needs this size; blanks plus one slot per day means no
        // trailing padding after the last day.
        ASSERT_EQ(calendar.gridDays().size(), expected + example.days);
        EXPECT_EQ(calendar.gridDays()[expected],
                  (LocalDay{example.month.year, example.month.month, 1}));
        // The final slot is the month's last day, e.g. 28 for a February outside a leap year and
        // 29 in one.
        EXPECT_EQ(calendar.gridDays().back()->day, std::int64_t(example.days));
    }
}

// Covers all seven starting weekdays, a leap February of 29 days, and the New York March
// containing the clock change.
INSTANTIATE_TEST_SUITE_P(EveryWeekday, MonthCalendarGrid,
                         testing::Values(GridCase{{2025, 9, 14}, 1, 30},  // Monday
                                         GridCase{{2025, 4, 1}, 2, 30},   // Tuesday
                                         GridCase{{2025, 1, 31}, 3, 31},  // Wednesday
                                         GridCase{{2025, 5, 2}, 4, 31},   // Thursday
                                         GridCase{{2025, 8, 1}, 5, 31},   // Friday
                                         GridCase{{2025, 2, 28}, 6, 28},  // Saturday
                                         GridCase{{2025, 6, 1}, 7, 30},   // Sunday
                                         GridCase{{2024, 2, 10}, 4, 29},  // leap Thursday
                                         GridCase{{2025, 3, 9}, 6, 31})); // clock change

TEST(MonthCalendarModel, AMonthWhoseMidnightIsSkippedStillStartsOnItsWeekday)
{
    // Asunción moved its clocks from 00:00 to 01:00 on Sunday, October 1, 2017.
    const QTimeZone asuncion("America/Asuncion");
    // Without this zone's data the blank counts below would test nothing.
    ASSERT_TRUE(asuncion.isValid());
    // With no local midnight on the 1st, the 1st must still land on a Sunday: 0 blanks
    // Sunday-first, 6 Monday-first.
    EXPECT_EQ(blanks(calendarOf({2017, 10, 1}, sundayFirst, asuncion)), 0u);
    EXPECT_EQ(blanks(calendarOf({2017, 10, 1}, mondayFirst, asuncion)), 6u);
    // Far east of Greenwich the first is still the local first.
    const QTimeZone kiritimati("Pacific/Kiritimati");
    // At UTC+14 the local 1st starts during the previous UTC day; 0 blanks shows the grid counts
    // from the local date.
    EXPECT_EQ(blanks(calendarOf({2025, 6, 1}, sundayFirst, kiritimati)), 0u);
}

TEST(MonthCalendarModel, AMonthWithoutADateRangeShowsThirtyDays)
{
    // Month 13 has no date range, so the model falls back to 30 numbered days instead of failing,
    // ending on day 30 of that month.
    const MonthCalendarModel calendar = calendarOf({2025, 13, 1});
    EXPECT_EQ(calendar.gridDays().size() - blanks(calendar), 30u);
    EXPECT_EQ(calendar.gridDays().back(), (LocalDay{2025, 13, 30}));
}

TEST(MonthCalendarModel, WeekdaySymbolsStartOnTheFirstWeekday)
{
    // The letters repeat (T, S), so only the order shows the rotation to the first weekday.
    EXPECT_EQ(calendarOf({2025, 3, 1}, sundayFirst).weekdaySymbols(),
              (QStringList{"S", "M", "T", "W", "T", "F", "S"}));
    EXPECT_EQ(calendarOf({2025, 3, 1}, mondayFirst).weekdaySymbols(),
              (QStringList{"M", "T", "W", "T", "F", "S", "S"}));
}

TEST(MonthCalendarModel, AsksEachDayOnceAndScalesToTheLargestNetChange)
{
    int stateCalls = 0;
    std::vector<LocalDay> estimateCalls;
    MonthCalendarModel::Inputs inputs = inputsFor({2025, 3, 1});
    // Day 3 is recorded with the true flag, day 4 recorded without it, day 5 estimated, and every
    // other day unchecked.
    inputs.state = [&stateCalls](LocalDay day) {
        ++stateCalls;
        if (day.day == 3)
            return DayState::recorded(ChangeTotals{100, 9'100, 4}, true);
        if (day.day == 4)
            return DayState::recorded(ChangeTotals{5'000, 0, 1}, false);
        if (day.day == 5)
            return DayState::estimated({77, 2});
        return DayState::noCheck();
    };
    inputs.estimate = [&estimateCalls](LocalDay day) {
        estimateCalls.push_back(day);
        return std::optional(EstimateTotals{1, 1});
    };
    const MonthCalendarModel calendar(std::move(inputs), newYork, sundayFirst);
    // One call per day of March; later cell() lookups reuse these states.
    EXPECT_EQ(stateCalls, 31);
    // 9,000 is the magnitude of 100 − 9,100 on day 3, larger than day 4's 5,000 − 0.
    EXPECT_EQ(calendar.maxMagnitude(), 9'000);

    const DayCellModel partial = calendar.cell({2025, 3, 3});
    EXPECT_TRUE(partial.state.isPartial());
    EXPECT_EQ(partial.alsoEstimated, (EstimateTotals{1, 1}));
    EXPECT_EQ(partial.maxMagnitude, 9'000);
    // An estimated day gets no alsoEstimated even though the callback would return one.
    EXPECT_FALSE(calendar.cell({2025, 3, 5}).alsoEstimated);
    // Complete recorded, estimated and unchecked days trigger no estimate call.
    EXPECT_EQ(estimateCalls, (std::vector<LocalDay>{{2025, 3, 3}}));
    // Asking for a day outside the month shows it unchecked, without another state call.
    EXPECT_EQ(calendar.cell({2025, 4, 1}).state, DayState::noCheck());
    EXPECT_EQ(stateCalls, 31);

    // With every day unchecked the scale is 0.
    EXPECT_EQ(calendarOf({2025, 3, 1}).maxMagnitude(), 0);
}

TEST(MonthCalendarModel, CellsKnowSelectionTodayAndTheSavedHistory)
{
    // Earliest saved day the 10th, selection the 20th, today the 31st.
    MonthCalendarModel::Inputs inputs =
        inputsFor({2025, 1, 1}, {2025, 1, 20}, {2025, 1, 31}, {2025, 1, 10});
    const MonthCalendarModel calendar(std::move(inputs), newYork, sundayFirst);
    // The 9th precedes the earliest saved day; the 10th itself is inside, so the lower bound is
    // inclusive.
    EXPECT_TRUE(calendar.cell({2025, 1, 9}).isOutOfRange);
    EXPECT_FALSE(calendar.cell({2025, 1, 10}).isOutOfRange);
    EXPECT_TRUE(calendar.cell({2025, 1, 20}).isSelected);
    EXPECT_TRUE(calendar.cell({2025, 1, 31}).isToday);
    EXPECT_FALSE(calendar.cell({2025, 1, 30}).isToday);
}

// chosen is nullopt where the key is ignored or the move would leave the saved history.
struct KeyCase {
    const char *name;
    LocalDay selected;
    int key;
    std::optional<LocalDay> chosen;
};

void PrintTo(const KeyCase &example, std::ostream *stream)
{
    printNamedCase(example, stream);
}

class MonthCalendarKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(MonthCalendarKeys, MoveWithinTheSavedHistoryOnly)
{
    // Saved history from April 10 through today, May 8 2025.
    const KeyCase &example = GetParam();
    // The shown month is April, yet a move may land in May; limits come from the earliest day and
    // today, not the shown month.
    const MonthCalendarModel calendar(
        inputsFor({2025, 4, 1}, example.selected, {2025, 5, 8}, {2025, 4, 10}), newYork,
        sundayFirst);
    EXPECT_EQ(calendar.dayForKey(example.key), example.chosen);
}

// Up and Down move a week: up from the 16th would be the 9th, before the earliest 10th, so
// nothing; up from the 17th lands exactly on the 10th; down from May 2 would be May 9, after today
// the 8th.
INSTANTIATE_TEST_SUITE_P(
    Table, MonthCalendarKeys,
    testing::Values(
        KeyCase{"left", {2025, 4, 20}, Qt::Key_Left, LocalDay{2025, 4, 19}},
        KeyCase{"right", {2025, 4, 20}, Qt::Key_Right, LocalDay{2025, 4, 21}},
        KeyCase{"up", {2025, 4, 20}, Qt::Key_Up, LocalDay{2025, 4, 13}},
        KeyCase{"down into next month", {2025, 4, 28}, Qt::Key_Down, LocalDay{2025, 5, 5}},
        KeyCase{"left on earliest", {2025, 4, 10}, Qt::Key_Left, std::nullopt},
        KeyCase{"up six days after earliest", {2025, 4, 16}, Qt::Key_Up, std::nullopt},
        KeyCase{"up seven days after earliest", {2025, 4, 17}, Qt::Key_Up,
                LocalDay{2025, 4, 10}},
        KeyCase{"right on today", {2025, 5, 8}, Qt::Key_Right, std::nullopt},
        KeyCase{"down near today", {2025, 5, 2}, Qt::Key_Down, std::nullopt},
        KeyCase{"other key", {2025, 4, 20}, Qt::Key_Space, std::nullopt}),
    CaseName());

TEST(MonthCalendarModel, ArrowKeysStepOverTheClockChange)
{
    const MonthCalendarModel calendar(
        inputsFor({2025, 3, 1}, {2025, 3, 8}, {2025, 3, 31}, {2025, 1, 1}), newYork,
        sundayFirst);
    // Right from the 8th gives the 9th and Down gives the 15th, so moves count calendar days
    // across the clock change.
    EXPECT_EQ(calendar.dayForKey(Qt::Key_Right), (LocalDay{2025, 3, 9}));
    EXPECT_EQ(calendar.dayForKey(Qt::Key_Down), (LocalDay{2025, 3, 15}));
}

TEST(MonthNavigatorLimits, BackAfterTheFirstHistoryMonthForwardBeforeTodaysMonth)
{
    const LocalDay firstHistoryDay{2025, 1, 15};
    const LocalDay today{2025, 4, 14};
    // Back is allowed only when the shown month is after the first history month: January no,
    // February and a later January yes.
    EXPECT_FALSE(MonthNavigator::canGoBack({2025, 1, 1}, firstHistoryDay));
    EXPECT_TRUE(MonthNavigator::canGoBack({2025, 2, 1}, firstHistoryDay));
    EXPECT_TRUE(MonthNavigator::canGoBack({2026, 1, 1}, firstHistoryDay));
    // Forward is allowed only when the shown month is before today's month, including a December
    // of the previous year.
    EXPECT_TRUE(MonthNavigator::canGoForward({2025, 3, 1}, today));
    EXPECT_FALSE(MonthNavigator::canGoForward({2025, 4, 1}, today));
    EXPECT_TRUE(MonthNavigator::canGoForward({2024, 12, 1}, today));
    EXPECT_FALSE(MonthNavigator::canGoBack({2024, 12, 1}, firstHistoryDay));
}
