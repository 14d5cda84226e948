/*
 * Drives OverviewPage over a real AppModel fed with generated example history. It checks that its
 * buttons hand off to the activity or storage history views with the right day, direction, folder
 * and grouping. It also checks that its layout follows the width class and text size. The fixture
 * builds one model per test, loads its details, and shows pages at a chosen width and scale;
 * clicking a widget and then reading the model back is the pattern throughout. A separate test
 * fills the capacity block with long drive names and huge figures and sweeps widths, text sizes
 * and scopes to check every text fits, saving screenshots along the way.
 */
#include "app/AppModel.h"
#include "example/ExampleHistory.h"
#include "example/ExampleHistorySource.h"
#include "example/ExampleLocations.h"
#include "platform/MemoryUserDefaults.h"
#include "ui/activity/ChangeExplorer.h"
#include "ui/activity/ContributorsList.h"
#include "ui/activity/RowButton.h"
#include "ui/foundation/StyledButton.h"
#include "ui/foundation/StyledText.h"
#include "ui/foundation/TextSize.h"
#include "ui/foundation/ThemedView.h"
#include "ui/foundation/UnderlineSegment.h"
#include "ui/foundation/UnderlineSegments.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/PageHeader.h"
#include "ui/frame/ParagraphText.h"
#include "ui/overview/BeforeTallyroCard.h"
#include "ui/overview/CalendarCard.h"
#include "ui/overview/CapacityBlock.h"
#include "ui/overview/CheckNowButton.h"
#include "ui/overview/OverviewPage.h"
#include "ui/overview/RecentActivityCard.h"
#include "ui/overview/StartingPointNotice.h"
#include "ui/overview/StorageChart.h"
#include "ui/overview/StorageOverTimeCard.h"
#include "ui/overview/SummaryBlocks.h"
#include "ui/overview/WhereItWentCard.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTimeZone>

using namespace tallyro;
using namespace tallyro::ui;
using Block = SummaryBlocks::Block;

namespace {

// The overview of freshly generated example history, with its estimates, in a real model.
class OverviewPageTest : public ::testing::Test {
protected:
    // Loads details once per test, before any page is built from the model.
    OverviewPageTest() { m_model.reloadDetails(); }

    // The page at a window width and text scale, laid out.
    std::unique_ptr<OverviewPage> showPage(int width, double textScale = 1.0)
    {
        auto page = std::make_unique<OverviewPage>(m_model);
        // Each page gets the dark scheme and the requested text scale.
        applyEnvironment(page.get(), {ColorScheme::dark, false, textScale});
        page->resize(width, 900);
        page->show();
        // Lets the shown page run its pending layout so the geometries the tests read are settled.
        QApplication::processEvents();
        return page;
    }

    // A day before today with recorded changes.
    history::LocalDay pastDay() const
    {
        // Walks back from yesterday through 29 days before today and returns the first day
        // recorded in the current scope.
        const history::HistorySnapshot &history = m_model.history();
        for (int back = 1; back < 30; ++back) {
            const history::LocalDay day = history.today.addingDays(-back, m_model.calendar());
            if (history.dayState(day, m_model.scope()).isRecorded())
                return day;
        }
        ADD_FAILURE() << "no recorded day";
        // Returns today after the failure so callers still get a valid day to work with.
        return history.today;
    }

    platform::MemoryUserDefaults m_defaults;
    // Declared after m_defaults, so the defaults exist before the model that receives them is
    // built.
    app::AppModel m_model{std::make_shared<example::ExampleHistorySource>(
                              example::ExampleHistory::make(QDateTime::currentDateTimeUtc(),
                                                            QTimeZone::systemTimeZone(), true)),
                          m_defaults};
};

TEST_F(OverviewPageTest, EachSummaryBlockOpensTheActivityOfTheDayWithItsDirection)
{
    const history::LocalDay day = pastDay();
    // Each clickable summary block maps to a direction filter; the capacity block is checked
    // separately at the end.
    const std::vector<std::pair<Block, history::DirectionFilter>> cases{
        {Block::netChange, history::DirectionFilter::all},
        {Block::spaceAdded, history::DirectionFilter::added},
        {Block::spaceFreed, history::DirectionFilter::freed}};
    for (const auto &[block, direction] : cases) {
        // Returns to the overview each round, since the previous click moved to the activity
        // destination.
        m_model.setDestination(app::Destination::overview);
        m_model.selectDay(day);
        // Non-default activity state makes the click's effect visible: direction, folder, mode and
        // page are replaced while the search text survives.
        app::ExplorerState earlier;
        earlier.mode = app::ExplorerMode::files;
        earlier.folder = history::FolderRef{{u"x"_qs}, {u"y"_qs}};
        earlier.page = 3;
        earlier.search = u"kept"_qs;
        m_model.setActivity(earlier);
        // A new page per case, built after the model state is set.
        const std::unique_ptr<OverviewPage> page = showPage(1400);
        // qobject_cast gives null for a block that is not a button, which the capacity check below
        // relies on as well.
        auto *button = qobject_cast<QAbstractButton *>(page->summaryBlocks()->block(block));
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_EQ(m_model.destination(), app::Destination::activity);
        EXPECT_EQ(m_model.selectedDay(), day);
        EXPECT_EQ(m_model.activity().direction, direction);
        EXPECT_EQ(m_model.activity().folder, std::nullopt);
        EXPECT_EQ(m_model.activity().mode, app::ExplorerMode::folders);
        EXPECT_EQ(m_model.activity().page, 0);
        EXPECT_EQ(m_model.activity().search, u"kept"_qs);
    }
    const std::unique_ptr<OverviewPage> page = showPage(1400);
    // The capacity block is not a button.
    EXPECT_EQ(qobject_cast<QAbstractButton *>(page->summaryBlocks()->block(Block::capacity)),
              nullptr);
}

TEST_F(OverviewPageTest, FoldersOfWhereItWentAndRecentActivityOpenTheActivityInsideThem)
{
    const std::unique_ptr<OverviewPage> page = showPage(1400);
    // One row button per contributing folder, at most folderLimit.
    const std::vector<RowButton *> &contributors = page->whereItWent()->list()->rowButtons();
    ASSERT_FALSE(contributors.empty());
    ASSERT_LE(contributors.size(), WhereItWentCard::folderLimit);
    // The expected order comes from the card's own contributors function on the selected day's
    // changes, so the first button must open the first contributor's folder.
    const std::vector<history::FolderSummary> expected =
        WhereItWentCard::contributors(m_model.selectedDayChanges());
    contributors.front()->click();
    EXPECT_EQ(m_model.destination(), app::Destination::activity);
    EXPECT_EQ(m_model.activity().folder, expected.front().ref);
    EXPECT_EQ(m_model.activity().direction, history::DirectionFilter::all);

    // Back to the overview so the second half starts from the page again.
    m_model.setDestination(app::Destination::overview);
    ChangeExplorer *explorer = page->recentActivity()->explorer();
    ASSERT_FALSE(explorer->listing().rows.empty());
    EXPECT_LE(explorer->rowButtons().size(), std::size_t(RecentActivityCard::rowLimit));
    // The first recent row must be a folder row; ASSERT because this pointer is dereferenced after
    // the click.
    const history::FolderSummary *folder = explorer->listing().rows.front().folder();
    ASSERT_NE(folder, nullptr);
    explorer->rowButtons().front()->click();
    EXPECT_EQ(m_model.destination(), app::Destination::activity);
    EXPECT_EQ(m_model.activity().folder, folder->ref);
    // The overview's own explorer stays at its top level.
    EXPECT_EQ(page->recentActivity()->recent().folder, std::nullopt);
}

TEST_F(OverviewPageTest, ViewAllActivityKeepsTheRecentGrouping)
{
    const std::unique_ptr<OverviewPage> page = showPage(1400);
    RecentActivityCard *recent = page->recentActivity();
    // The last grouping segment switches the card to files, while the model's activity stays in
    // folders until View All.
    recent->grouping()->segments().back()->click();
    EXPECT_EQ(recent->recent().mode, app::ExplorerMode::files);
    EXPECT_LE(recent->explorer()->rowButtons().size(), std::size_t(RecentActivityCard::rowLimit));
    EXPECT_EQ(m_model.activity().mode, app::ExplorerMode::folders);
    // View All carries the card's files grouping into the model's activity and opens it with all
    // directions.
    recent->viewAll()->click();
    EXPECT_EQ(m_model.destination(), app::Destination::activity);
    EXPECT_EQ(m_model.activity().mode, app::ExplorerMode::files);
    EXPECT_EQ(m_model.activity().direction, history::DirectionFilter::all);
}

TEST_F(OverviewPageTest, CalendarAndBeforeTallyroOpenTheStorageHistory)
{
    const history::LocalDay day = pastDay();
    m_model.selectDay(day);
    const std::unique_ptr<OverviewPage> page = showPage(1400);
    // Opening history from the calendar keeps the selected past day.
    page->calendarCard()->openHistory()->click();
    EXPECT_EQ(m_model.destination(), app::Destination::history);
    EXPECT_EQ(m_model.selectedDay(), day);

    m_model.setDestination(app::Destination::overview);
    BeforeTallyroCard *before = page->beforeTallyro();
    ASSERT_TRUE(before->summary().has_value()) << "the example has estimates";
    EXPECT_FALSE(before->isHidden());
    EXPECT_EQ(before->objectName(), u"before-tallyro"_qs);
    auto *show = before->findChild<StyledButton *>(u"showInStorageHistory"_qs);
    ASSERT_NE(show, nullptr);
    show->click();
    EXPECT_EQ(m_model.destination(), app::Destination::history);
    // The button selects the last day of the estimated period, its upper bound.
    EXPECT_EQ(m_model.selectedDay(), before->summary()->days.upperBound);
}

// Uses its own model built with estimates off; the fixture's model plays no part.
TEST_F(OverviewPageTest, WithoutEstimatesThereIsNoBeforeTallyroCard)
{
    platform::MemoryUserDefaults defaults;
    app::AppModel model(std::make_shared<example::ExampleHistorySource>(
                            example::ExampleHistory::make(QDateTime::currentDateTimeUtc(),
                                                          QTimeZone::systemTimeZone(), false)),
                        defaults);
    OverviewPage page(model);
    EXPECT_TRUE(page.beforeTallyro()->isHidden());
}

TEST_F(OverviewPageTest, BackToTodayOnlyOnAnotherDay)
{
    const std::unique_ptr<OverviewPage> page = showPage(1400);
    // The header is exactly its height-for-width at its current width, neither clipped nor padded.
    EXPECT_EQ(page->header()->height(), page->header()->heightForWidth(page->header()->width()));
    EXPECT_TRUE(page->backToToday()->isHidden());
    EXPECT_TRUE(page->notice()->isHidden());
    EXPECT_TRUE(page->checkNow()->isHidden()) << "no Check Now in example mode";
    const history::LocalDay day = pastDay();
    // Selecting another day shows the button on the existing page; clicking it returns the model
    // to today and hides it again.
    m_model.selectDay(day);
    EXPECT_FALSE(page->backToToday()->isHidden());
    page->backToToday()->click();
    EXPECT_EQ(m_model.selectedDay(), m_model.history().today);
    EXPECT_TRUE(page->backToToday()->isHidden());
}

TEST_F(OverviewPageTest, MiddleRowAndBlocksFollowTheWidthClassAndTextSize)
{
    struct Case {
        int width;
        double textScale;
        WidthClass widthClass;
    };
    // At 1400 wide a 1.3 text scale drops the class from wide to medium, and at 1050 from medium
    // to narrow, so larger text acts like a narrower window.
    for (const Case &test : {Case{1400, 1.0, WidthClass::wide}, Case{1400, 1.3, WidthClass::medium},
                             Case{1050, 1.0, WidthClass::medium}, Case{1050, 1.3, WidthClass::narrow},
                             Case{700, 1.0, WidthClass::narrow}}) {
        SCOPED_TRACE(::testing::Message() << test.width << " at " << test.textScale);
        const std::unique_ptr<OverviewPage> page = showPage(test.width, test.textScale);
        ASSERT_EQ(page->widthClass(), test.widthClass);
        const QRect storage = page->storageOverTime()->geometry();
        const QRect where = page->whereItWent()->geometry();
        const QRect calendar = page->calendarCard()->geometry();
        SummaryBlocks *blocks = page->summaryBlocks();
        const QRect net = blocks->block(Block::netChange)->geometry();
        const QRect added = blocks->block(Block::spaceAdded)->geometry();
        const auto *capacity =
            static_cast<CapacityBlock *>(blocks->block(Block::capacity));
        switch (test.widthClass) {
        case WidthClass::wide:
            EXPECT_EQ(storage.top(), where.top());
            EXPECT_EQ(where.top(), calendar.top());
            // Wide keeps the three cards side by side at 45:30:25 within 2%, and the net block
            // shares a row and height with capacity.
            EXPECT_NEAR(double(storage.width()) / where.width(), 45.0 / 30.0, 0.02);
            EXPECT_NEAR(double(where.width()) / calendar.width(), 30.0 / 25.0, 0.02);
            // QRect::right() is the last pixel column, hence the −1 to measure the gap.
            EXPECT_EQ(where.left() - storage.right() - 1, 28);
            EXPECT_EQ(net.top(), capacity->geometry().top());
            EXPECT_EQ(net.height(), capacity->geometry().height());
            break;
        case WidthClass::medium:
            // Medium puts the calendar under storage in the left column and where-it-went to the
            // right; net and added share a row while capacity moves below.
            EXPECT_EQ(storage.left(), calendar.left());
            EXPECT_GT(calendar.top(), storage.bottom());
            EXPECT_GT(where.left(), storage.right());
            EXPECT_EQ(net.top(), added.top());
            EXPECT_EQ(net.height(), added.height());
            EXPECT_GT(capacity->geometry().top(), net.bottom());
            break;
        case WidthClass::narrow:
            // Narrow stacks all three cards, 26 pixels apart between storage and where-it-went,
            // with the calendar capped at narrowMaximumWidth and added below net, as wide as
            // freed.
            EXPECT_EQ(where.top() - storage.bottom() - 1, 26);
            EXPECT_GT(calendar.top(), where.bottom());
            EXPECT_LE(calendar.width(), CalendarCard::narrowMaximumWidth);
            EXPECT_GT(added.top(), net.bottom());
            EXPECT_EQ(added.width(), blocks->block(Block::spaceFreed)->width());
            break;
        }
        // The illustration shows in every class except narrow.
        EXPECT_EQ(capacity->showsIllustration(), test.widthClass != WidthClass::narrow);
        // Every block of a row is as high as the tallest.
        EXPECT_EQ(added.height(), blocks->block(Block::spaceFreed)->height());
    }
}

// Example history whose drives have long names and figures of the largest size.
std::shared_ptr<example::ExampleHistorySource> largeDrives()
{
    // Starts from the stored example snapshot with estimates, then renames the first two volumes
    // and enlarges every volume's sizes.
    history::HistorySnapshot snapshot =
        example::ExampleHistory::make(QDateTime::currentDateTimeUtc(),
                                      QTimeZone::systemTimeZone(), true)
            .storedSnapshot();
    // One long name with spaces and one with none cover both a wrapping name and a single unbroken
    // word.
    snapshot.volumes[0].name = u"Samsung SSD 990 PRO with Heatsink 4TB (projects-archive)"_qs;
    snapshot.volumes[1].name = u"WorkstationExternalBackupDriveWithoutAnySpaces2025"_qs;
    for (history::VolumeReading &volume : snapshot.volumes) {
        volume.totalBytes = 999'999'000'000'000;
        volume.freeBytes = 987'654'000'000'000;
        volume.availableBytes = 987'654'000'000'000;
    }
    // With empty ChangesByDay maps, the source serves the modified snapshot without per-day
    // changes.
    return std::make_shared<example::ExampleHistorySource>(std::move(snapshot),
                                                           example::ExampleHistorySource::
                                                               ChangesByDay{},
                                                           example::ExampleHistorySource::
                                                               ChangesByDay{});
}

// Every text of the block is shown whole inside it: as wide as its line where it keeps to
// one, as tall as the lines its width needs where it wraps.
void expectTextsFit(const QWidget &block)
{
    // The block itself must be at least its height-for-width at its width.
    EXPECT_GE(block.height(), block.heightForWidth(block.width()));
    const auto expectInside = [&block](const QWidget &text, const QString &shown) {
        // mapTo puts the text's origin in block coordinates so its rectangle can be compared with
        // the block's rect().
        const QRect placed(text.mapTo(&block, QPoint(0, 0)), text.size());
        EXPECT_TRUE(block.rect().contains(placed)) << shown.toStdString();
        if (text.hasHeightForWidth()) {
            EXPECT_GE(text.height(), text.heightForWidth(text.width())) << shown.toStdString();
        }
    };
    for (const StyledText *text : block.findChildren<StyledText *>()) {
        expectInside(*text, text->text());
        // A text without height-for-width stays on one line, so it must be at least its size hint
        // wide to show the whole line.
        if (!text->hasHeightForWidth()) {
            EXPECT_GE(text->width(), text->sizeHint().width()) << text->text().toStdString();
        }
    }
    for (const ParagraphText *text : block.findChildren<ParagraphText *>())
        expectInside(*text, text->text());
}

TEST(OverviewCapacityTest, EveryTextOfTheCapacityBlockFitsAtEveryWidthAndTextSize)
{
    // A fixed US English locale keeps the formatted numbers, and so the text widths, independent
    // of the machine.
    QLocale::setDefault(QLocale(u"en_US"_qs));
    platform::MemoryUserDefaults defaults;
    app::AppModel model(largeDrives(), defaults);
    model.reloadDetails();
    const std::vector<history::LocationScope> scopes{
        history::LocationScope::all(),
        // One folder: its included size above a readout.
        history::LocationScope::location(example::ExampleHistory::homeLocation()),
        // One whole drive: its figure in the larger style.
        history::LocationScope::location(example::ExampleHistory::driveLocation())};
    // The screenshot directory is created if absent so the grabs below can be saved.
    const QDir screens(QStringLiteral(TALLYRO_SCREENS_DIR));
    screens.mkpath(u"."_qs);
    for (const TextSize size : allTextSizes) {
        for (const history::LocationScope &scope : scopes) {
            model.setScope(scope);
            OverviewPage page(model);
            applyEnvironment(&page, {ColorScheme::light, false, textSizeFactor(size)});
            page.show();
            // From below the page of the smallest window to a wide one: each arrangement of
            // the blocks at its narrowest.
            for (int width = MainWindow::minimumSize.width() - 80; width <= 1720; width += 40) {
                // Height stays at 900; only the width changes.
                page.resize(width, 900);
                QApplication::processEvents();
                SCOPED_TRACE(::testing::Message() << width << " at " << textSizeFactor(size));
                QWidget *capacity = page.summaryBlocks()->block(Block::capacity);
                ASSERT_NE(capacity, nullptr);
                // The block's right edge, mapped into page coordinates, must not pass the page's
                // width.
                EXPECT_LE(capacity->mapTo(&page, QPoint(capacity->width(), 0)).x(),
                          page.width());
                expectTextsFit(*capacity);
                // One screenshot per text size, taken only at width 1280 with all locations in
                // scope.
                if (width == 1280 && scope.isAll())
                    capacity->grab().save(screens.filePath(
                        u"capacity-block-%1.png"_qs.arg(textSizeRawValue(size))));
            }
        }
    }
}

TEST_F(OverviewPageTest, StorageOverTimeEndsTodayInTheSharedRange)
{
    const std::unique_ptr<OverviewPage> page = showPage(1400);
    EXPECT_EQ(page->objectName(), u"page.overview"_qs);
    // The chart's range equals the period computed from the history, the model's shared range and
    // its calendar.
    EXPECT_EQ(page->storageOverTime()->chart()->model().range(),
              StorageOverTimeCard::period(m_model.history(), m_model.range(),
                                          m_model.calendar()));
    // The period always ends today, and a choice here is the model's shared range.
    m_model.selectDay(pastDay());
    // The first range segment is week; the chart still ends on today although a past day is
    // selected.
    page->storageOverTime()->rangePicker()->segments().front()->click();
    EXPECT_EQ(m_model.range(), app::TrendRange::week);
    EXPECT_EQ(page->storageOverTime()->chart()->model().range().upperBound,
              m_model.history().today);
}

} // namespace
