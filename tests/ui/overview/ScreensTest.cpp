// Renders the storage chart and the month calendar with its navigator and key in both
// appearances, so a person can look at them under <build>/screens/.
#include "ui/foundation/TLText.h"
#include "ui/foundation/StyledText.h"
#include "ui/foundation/ThemeColor.h"
#include "ui/overview/CalendarLegend.h"
#include "ui/overview/MonthCalendar.h"
#include "ui/overview/MonthNavigator.h"
#include "ui/overview/StorageChart.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace tallyro::ui;
using tallyro::history::ChangeTotals;
using tallyro::history::DayRange;
using tallyro::history::DayState;
using tallyro::history::EstimateTotals;
using tallyro::history::LocalDay;

namespace {

const QTimeZone zone = QTimeZone::systemTimeZone();
// A fixed today keeps the rendered ranges and day states the same on every run.
constexpr LocalDay today{2025, 3, 20};

// Stacks a caption in secondary ink above the content, 6 pixels apart, in a new box that takes the
// content into its layout.
QWidget *labelled(const QString &caption, QWidget *content)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *title = new StyledText(caption, TLText::caption);
    title->setColor(ThemeColor::inkSecondary());
    column->addWidget(title);
    column->addWidget(content);
    return box;
}

StorageChart *chartOf(StorageChartModel::Series series, std::optional<LocalDay> selected)
{
    // Offsets −29 to 0 make a 30-day range that ends on today.
    auto *chart = new StorageChart(std::move(series), {today.addingDays(-29, zone), today}, 220);
    chart->setFixedWidth(560);
    if (selected)
        chart->setSelectedDate(selected->startDate(zone));
    return chart;
}

StorageChartModel::Series seriesOf(const std::vector<int> &offsets)
{
    StorageChartModel::Series series;
    // Starts at 182,000,000,000 bytes. Offsets divisible by 3 shrink and the others grow, by
    // (offset % 7 + 1) × 350,000,000. C++ remainders keep the sign of the dividend, so for −2 the
    // step is 2 × (−2 + 1) × 350,000,000, a drop of 700,000,000. For −29 the step is 0, because
    // −29 % 7 is −1.
    std::int64_t bytes = 182'000'000'000;
    for (const int offset : offsets) {
        bytes += (offset % 3 == 0 ? -1 : 2) * std::int64_t(offset % 7 + 1) * 350'000'000;
        series.push_back({today.addingDays(offset, zone), bytes});
    }
    return series;
}

std::unique_ptr<QWidget> chartPage()
{
    auto page = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(page.get());
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(24);
    // The empty chart still has today selected, so the page shows how a selection with no data is
    // reported.
    column->addWidget(labelled("Empty range, a selection reported", chartOf({}, today)));
    std::vector<int> run;
    for (int offset = -29; offset <= 0; ++offset)
        run.push_back(offset);
    column->addWidget(labelled("One segment", chartOf(seriesOf(run), std::nullopt)));
    column->addWidget(labelled(
        "Gaps, a lone day and the last day selected",
        chartOf(seriesOf({-29, -28, -27, -26, -22, -18, -17, -16, -15, -14, -10, -9, -8, -7, -2,
                          -1, 0}),
                today)));
    column->addWidget(labelled("Gaps, a middle day selected",
                               chartOf(seriesOf({-29, -28, -27, -20, -19, -18, -17, -12, -11,
                                                 -5, -4, -3, -2, -1, 0}),
                                       today.addingDays(-18, zone))));
    column->addWidget(
        labelled("A single day", chartOf(seriesOf({-3}), today.addingDays(-3, zone))));
    return page;
}

DayState dayStateOf(LocalDay day)
{
    if (day > today)
        return DayState::future();
    // The seed picks each day's look. For the selected March 12 it is 12 × 7 + 3 × 3 = 93, which
    // is not a multiple of 11, so the day is recorded. Its size is (93 % 9 + 1) × 8 × 1,000,000 =
    // 32,000,000. Since 93 is a multiple of 3 the day did not grow, so the size goes in the second
    // total, and the flag is off because 93 % 10 is 3.
    const int seed = int(day.day * 7 + day.month * 3);
    // Days before February 25 show as estimated instead of recorded.
    if (day < LocalDay{2025, 2, 25})
        return DayState::estimated({seed * 10'000'000LL, seed});
    if (seed % 11 == 0)
        return DayState::noCheck();
    const std::int64_t size = std::int64_t(seed % 9 + 1) * (seed % 4 == 0 ? 30 : 8) * 1'000'000;
    const bool grew = seed % 3 != 0;
    // Multiples of 13 record a change of zero.
    const std::int64_t net = seed % 13 == 0 ? 0 : size;
    return DayState::recorded(ChangeTotals{grew ? net : 0, grew ? 0 : net, 5}, seed % 10 == 4);
}

MonthCalendarModel::Inputs inputsFor(LocalDay month, bool compact)
{
    // March 12 is selected, and history starts 89 days before today, the same bound the navigator
    // uses to limit going back.
    return {month,
            {2025, 3, 12},
            today,
            today.addingDays(-89, zone),
            dayStateOf,
            [](LocalDay day) {
                // Days 6, 12, 18, 24 and 30 of any month carry an estimate.
                if (day.day % 6 == 0)
                    return std::optional(EstimateTotals{40'000'000, 12});
                return std::optional<EstimateTotals>();
            },
            compact};
}

QWidget *calendarCard(LocalDay month, bool compact, int width)
{
    auto *card = new QWidget;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // Only regular cards ask the navigator for a Today button.
    auto *navigator = new MonthNavigator(month, !compact);
    navigator->setCanGoBack(MonthNavigator::canGoBack(month, today.addingDays(-89, zone)));
    navigator->setCanGoForward(MonthNavigator::canGoForward(month, today));
    column->addWidget(navigator);
    auto *calendar = new MonthCalendar(inputsFor(month, compact));
    // A fixed size of width by heightForWidth makes the grab show the whole grid.
    calendar->setFixedSize(width, calendar->heightForWidth(width));
    column->addWidget(calendar);
    if (!compact) {
        auto *legend = new CalendarLegend(true);
        legend->setFixedHeight(legend->heightForWidth(width));
        column->addWidget(legend);
    }
    card->setFixedWidth(width);
    return card;
}

std::unique_ptr<QWidget> calendarPage()
{
    auto page = std::make_unique<QWidget>();
    auto *grid = new QVBoxLayout(page.get());
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setSpacing(24);
    auto *compactRow = new QHBoxLayout;
    compactRow->setSpacing(32);
    compactRow->addWidget(
        labelled("Compact, Sunday first", calendarCard({2025, 3, 1}, true, 250)), 0,
        Qt::AlignTop);
    compactRow->addWidget(
        labelled("Compact, earlier month", calendarCard({2025, 2, 1}, true, 250)), 0,
        Qt::AlignTop);
    compactRow->addStretch();
    grid->addLayout(compactRow);
    grid->addWidget(
        labelled("Regular with Today and the key", calendarCard({2025, 3, 1}, false, 520)));
    auto *narrowKey = new CalendarLegend(true);
    narrowKey->setFixedWidth(200);
    narrowKey->setFixedHeight(narrowKey->heightForWidth(200));
    grid->addWidget(labelled("The key in a narrow space", narrowKey));
    grid->addWidget(labelled("The key without estimates, in one row", new CalendarLegend(false)));
    // The UK default is in force only while the Monday-first card is built. It is then set to US
    // English for everything that follows.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    grid->addWidget(labelled("Regular, Monday first", calendarCard({2025, 3, 1}, false, 520)));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return page;
}

void save(std::unique_ptr<QWidget> page, const QString &name)
{
    // Writes under the build's screens folder and creates it if missing.
    const QDir folder(QStringLiteral(TALLYRO_SCREENS_DIR));
    ASSERT_TRUE(folder.mkpath("."));
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        const ViewEnvironment environment{scheme, false, 1.0};
        // Fills the page with the scheme's raised surface colour before the environment is applied
        // to every child.
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, ThemeColor::surfaceRaised().resolve(environment));
        page->setPalette(palette);
        applyEnvironment(page.get(), environment);
        // Not adjustSize(): it keeps a window within the (small) offscreen screen.
        page->resize(page->sizeHint());
        // File names follow overview-<name>-<scheme>.png, for example overview-chart-dark.png.
        const QString file = QString("overview-%1-%2.png")
                                 .arg(name, scheme == ColorScheme::dark ? "dark" : "light");
        EXPECT_TRUE(page->grab().save(folder.filePath(file)));
    }
}

} // namespace

TEST(Screens, StorageChartsInBothAppearances)
{
    save(chartPage(), "chart");
}

TEST(Screens, CalendarsNavigatorsAndKeyInBothAppearances)
{
    save(calendarPage(), "calendar");
}
