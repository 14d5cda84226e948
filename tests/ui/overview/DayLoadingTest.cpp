/*
 * Checks that the three lists of a selected day (the where-it-went contributors, recent activity
 * and the activity page's explorer) show a loading text while that day's rows are read, and never
 * another day's rows. SetUp gives the model a history with today and yesterday checked and today's
 * rows already loaded, then builds the three widgets on that model. Reads are held open by a
 * QueueBlock on the store's reader. said() reduces each list to "rows" or to the text it shows in
 * their place.
 */
#include "TrackedHistoryFixture.h"

#include "ui/activity/ActivityPage.h"
#include "ui/activity/ChangeExplorer.h"
#include "ui/activity/ContributorsList.h"
#include "ui/activity/RowButton.h"
#include "ui/foundation/StyledText.h"
#include "ui/overview/RecentActivityCard.h"
#include "ui/overview/WhereItWentCard.h"

#include "QStringPrinter.h"

namespace tallyro::ui {
namespace {

using app::testing::QueueBlock;
using history::LocalDay;

// The texts a list shows in place of rows: while loading, for a checked day with nothing recorded,
// and for a day without a check.
const QString loading = u"Loading changes\u2026"_qs;
const QString noChanges = u"No changes recorded for this date."_qs;
const QString noCheck = u"No check recorded for this date."_qs;

// The days given as checked, with changes, as the snapshot of a history with checks has them.
history::HistorySnapshot withRecordedDays(history::HistorySnapshot snapshot,
                                          const std::vector<LocalDay> &days)
{
    // Only the first location is marked; its tracking starts 30 days before the last day given.
    // Both the snapshot's locations and days must be non-empty.
    history::TrackedLocation &location = snapshot.locations.front();
    location.trackingStart = days.back().addingDays(-30, QTimeZone::systemTimeZone());
    const history::LocationID id = location.id;
    for (const LocalDay day : days) {
        snapshot.checkedDays[id].insert(day);
        // Every day gets the same totals, {54,800,000,000, 0, 3}, the first matching big's
        // byteDelta.
        snapshot.dayTotals[id][day] = {54'800'000'000, 0, 3};
    }
    return snapshot;
}

// The texts the list shows in place of rows.
QStringList shownTexts(const QWidget &list)
{
    QStringList texts;
    for (const StyledText *text : list.findChildren<StyledText *>()) {
        // isVisibleTo(&list) leaves out texts the list keeps hidden.
        if (text->isVisibleTo(&list))
            texts << text->text();
    }
    return texts;
}

// The selected day's rows are read from the history while its reader is held busy.
class DayLoadingTest : public TrackedHistoryFixture {
protected:
    void SetUp() override
    {
        // m_checked is yesterday and m_unchecked two days back; withRecordedDays marks only today
        // and yesterday as checked.
        app::AppModel &model = makeModel({{u"Documents"_qs}});
        m_today = model.history().today;
        m_checked = m_today.addingDays(-1, model.calendar());
        m_unchecked = m_today.addingDays(-2, model.calendar());
        model.setHistory(withRecordedDays(model.history(), {m_today, m_checked}));
        // Today's rows, as a finished load leaves them.
        history::FileChange big;
        big.locationID = model.history().locations.front().id;
        big.folder = {u"Projects"_qs, u"site"_qs};
        big.name = u"big.bin"_qs;
        big.byteDelta = 54'800'000'000;
        big.day = m_today;
        // Today's single change is set as already loaded, so all three lists start with rows and
        // detailsLoading is false.
        model.setSelectedDayChanges({big});
        ASSERT_FALSE(model.detailsLoading());
        m_whereItWent = std::make_unique<WhereItWentCard>(model);
        m_recent = std::make_unique<RecentActivityCard>(model);
        m_activity = std::make_unique<ActivityPage>(model);
    }

    void TearDown() override
    {
        // The widgets are destroyed, in reverse order of creation, before the fixture's own
        // teardown runs.
        m_activity.reset();
        m_recent.reset();
        m_whereItWent.reset();
        TrackedHistoryFixture::TearDown();
    }

    // What the three lists of the selected day say, or "rows" when they list something.
    std::vector<QString> said() const
    {
        // An explorer says "rows" when it lists any; otherwise it gives its empty message, or an
        // empty string if it has none.
        const auto explorerSays = [](const ChangeExplorer &explorer) {
            return explorer.listing().rows.empty()
                ? explorer.listing().emptyMessage.value_or(QString())
                : u"rows"_qs;
        };
        const ContributorsList &list = *m_whereItWent->list();
        const QStringList texts = shownTexts(list);
        // The contributors list gives its visible texts joined with '|' when it has no row
        // buttons.
        return {list.rowButtons().empty() ? texts.join(u'|') : u"rows"_qs,
                explorerSays(*m_recent->explorer()), explorerSays(*m_activity->explorer())};
    }

    LocalDay m_today;
    LocalDay m_checked;
    LocalDay m_unchecked;
    std::unique_ptr<WhereItWentCard> m_whereItWent;
    std::unique_ptr<RecentActivityCard> m_recent;
    std::unique_ptr<ActivityPage> m_activity;
};

TEST_F(DayLoadingTest, ADayShowsLoadingUntilItsOwnRowsArriveNeverAnotherDaysRows)
{
    const std::vector<QString> rows(3, u"rows"_qs);
    EXPECT_EQ(said(), rows);
    struct Case {
        const char *what;
        LocalDay day;
        QString heading;
        QString afterwards;
    };
    // Each case names a day, the heading the where-it-went card must show at once, and the text
    // all three lists show once the load ends.
    const Case cases[] = {
        {"a checked day", m_checked, u"Folders that changed on "_qs + m_checked.shortLabel(),
         noChanges},
        {"a day without a check", m_unchecked,
         u"Folders that changed on "_qs + m_unchecked.shortLabel(), noCheck},
        {"today again", m_today, u"Folders that changed today"_qs, noChanges},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        {
            // With the reader held, every list must show loading at once and still after posted
            // events are handled, so no list keeps the previous day's rows.
            QueueBlock block(m_store->reader());
            m_model->selectDay(test.day);
            EXPECT_EQ(m_whereItWent->shownSubtitle(), test.heading);
            EXPECT_EQ(said(), std::vector<QString>(3, loading));
            app::testing::handlePostedEvents();
            EXPECT_EQ(said(), std::vector<QString>(3, loading));
        }
        // Leaving the block releases the reader and lets the load end.
        ASSERT_TRUE(app::testing::waitUntil([&] { return !m_model->detailsLoading(); }));
        // The history holds no change: now, and only now, the day says so.
        EXPECT_EQ(said(), std::vector<QString>(3, test.afterwards));
    }
}

TEST_F(DayLoadingTest, ReadingTheSameDayAgainKeepsItsRows)
{
    {
        QueueBlock block(m_store->reader());
        // A range change and refresh read the same selected day again; with the reader held, the
        // lists keep today's rows and detailsLoading stays false.
        m_model->setRange(app::TrendRange::week);
        QCoro::Task<> refresh = m_model->refresh();
        EXPECT_FALSE(m_model->detailsLoading());
        EXPECT_EQ(said(), std::vector<QString>(3, u"rows"_qs));
        block.release();
        app::testing::finish(std::move(refresh));
    }
    // Once the reader settles, no load is left pending.
    app::testing::settle(m_store->reader());
    EXPECT_FALSE(m_model->detailsLoading());
}

} // namespace
} // namespace tallyro::ui
