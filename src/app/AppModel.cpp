/*
 * The state and settings of the model. Each setter stores through assign, which emits the
 * property's signal only when the value differs, and the settings setters also write the user
 * defaults. Changing the scope or the day resets the activity's page and reloads the day's lists,
 * and changing the range reloads them too. beginDetailsLoad and finishDetailsLoad bracket a load,
 * so that emptied lists read as loading. Replacing a day of many changes hands freed memory back
 * on a later turn of the event loop.
 */
#include "app/AppModel.h"

#include "app/CoordinatorEventStream.h"
#include "checking/ScanCoordinator.h"
#include "example/ExampleHistorySource.h"
#include "history/HistoryStore.h"
#include "platform/DesktopColorScheme.h"
#include "platform/FreedMemory.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace tallyro::app {

namespace {

// The calendar month is kept as day 1, so 2025-03-07 becomes 2025-03-01.
history::LocalDay firstOfMonth(history::LocalDay day)
{
    return {day.year, day.month, 1};
}

} // namespace

AppModel::AppModel(std::shared_ptr<example::ExampleHistorySource> example,
                   platform::UserDefaults &defaults, std::optional<LaunchOptions> options,
                   QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_options(options.value_or(LaunchOptions::fallback()))
    , m_settings(AppSettings::read(defaults))
    , m_now([] { return QDateTime::currentDateTimeUtc(); })
    , m_schedulerClock(std::make_shared<BootSchedulerClock>())
    , m_example(std::move(example))
{
    assertOnGuiThread();
    // In example mode the snapshot, with its today, comes from the example and the lists are
    // computed at once. Otherwise today comes from the clock and the mode stays starting until the
    // history opens. Either way the selected day and the calendar month start from that today.
    if (m_example) {
        m_history = m_example->storedSnapshot();
        m_mode = AppMode::example();
    } else {
        m_history.today = clockDay();
        m_mode = AppMode::starting();
    }
    m_selectedDay = m_history.today;
    m_calendarMonth = firstOfMonth(m_selectedDay);
    if (m_example)
        reloadDetails();
    connect(&platform::DesktopColorScheme::instance(), &platform::DesktopColorScheme::changed,
            this, &AppModel::followDesktopColorScheme);
}

AppModel::~AppModel()
{
    // Events are cut off first, so that none is handled while the scheduler and the pending reads
    // are wound down.
    QObject::disconnect(m_eventsConnection);
    stopScheduler();
    m_dayListsRead.drop();
    m_contributorsRead.drop();
}

void AppModel::assertOnGuiThread()
{
    Q_ASSERT(QCoreApplication::instance()
             && QThread::currentThread() == QCoreApplication::instance()->thread());
}

history::LocalDay AppModel::clockDay() const
{
    return history::LocalDay::fromDate(m_now(), m_calendar);
}

void AppModel::setMode(AppMode mode)
{
    assign(m_mode, std::move(mode), &AppModel::modeChanged);
}

void AppModel::setHistory(history::HistorySnapshot snapshot)
{
    assertOnGuiThread();
    // Only a snapshot that differs raises the revision, which keys the day's lists, so an equal
    // snapshot does not make them be read again. historyChanged is still emitted for every
    // assignment.
    if (!(m_history == snapshot))
        ++m_historyRevision;
    m_history = std::move(snapshot);
    emit historyChanged();
}

void AppModel::raiseDayChangesRevision()
{
    // Unsigned, so that the counter wraps around instead of overflowing.
    ++m_dayChangesRevision;
    emit dayChangesRevisionChanged();
}

void AppModel::setSelectedDayChanges(std::vector<history::FileChange> changes)
{
    // Below this many changes, what the allocator keeps is little and soon used again.
    constexpr std::size_t largeDay = 100'000;
    // The size is taken before the assignment, because the vector holds the new list afterwards.
    // Replacing 1,000,000 changes schedules the return of memory; replacing 99,999 does not.
    const bool replacesLargeDay = m_selectedDayChanges.size() >= largeDay;
    assign(m_selectedDayChanges, std::move(changes), &AppModel::selectedDayChangesChanged);
    raiseDayChangesRevision();
    // Once the pages have let go of their lists of the day too.
    if (replacesLargeDay)
        QTimer::singleShot(0, this, &platform::returnFreedMemory);
}

AppModel::DetailsKey AppModel::detailsKey(const history::HistorySource *source) const
{
    return {m_selectedDay, m_scope, source};
}

void AppModel::beginDetailsLoad(const DetailsKey &key)
{
    // When the key is already loaded there is nothing to drop. When a load is already marked, the
    // lists were emptied then.
    if (m_detailsKey == key || m_detailsLoading)
        return;
    // Loading first, so that pages redrawn for the emptied lists already say so.
    m_detailsLoading = true;
    emit detailsLoadingChanged();
    setSelectedDayEstimates({});
    setSelectedDayChanges({});
}

void AppModel::finishDetailsLoad(const DetailsKey &key)
{
    // The key is recorded before the flag clears, so a later beginDetailsLoad for the same
    // selection does nothing.
    m_detailsKey = key;
    assign(m_detailsLoading, false, &AppModel::detailsLoadingChanged);
}

void AppModel::setPeriodContributors(std::vector<history::FolderSummary> contributors)
{
    assign(m_periodContributors, std::move(contributors), &AppModel::periodContributorsChanged);
}

void AppModel::setSelectedDayEstimates(std::vector<history::FileChange> estimates)
{
    assign(m_selectedDayEstimates, std::move(estimates), &AppModel::selectedDayEstimatesChanged);
    raiseDayChangesRevision();
}

void AppModel::setEstimateFolders(std::vector<history::FolderSummary> folders)
{
    assign(m_estimateFolders, std::move(folders), &AppModel::estimateFoldersChanged);
}

void AppModel::setDestination(Destination destination)
{
    assign(m_destination, destination, &AppModel::destinationChanged);
}

void AppModel::setScope(history::LocationScope scope)
{
    if (!assign(m_scope, std::move(scope), &AppModel::scopeChanged))
        return;
    ExplorerState state = m_activity;
    // A folder of another location is dropped when the scope narrows to one location; a scope
    // without a location keeps the folder. The page goes back to 0 because the old page may lie
    // past the end of the new list.
    if (state.folder && m_scope.locationID && *m_scope.locationID != state.folder->locationID)
        state.folder.reset();
    state.page = 0;
    setActivity(std::move(state));
    reloadDetails();
}

void AppModel::setSelectedDay(history::LocalDay day)
{
    // Selecting the day already shown changes nothing and reads nothing.
    if (!assign(m_selectedDay, day, &AppModel::selectedDayChanged))
        return;
    ExplorerState state = m_activity;
    state.page = 0;
    setActivity(std::move(state));
    reloadDetails();
}

void AppModel::setCalendarMonth(history::LocalDay month)
{
    assign(m_calendarMonth, month, &AppModel::calendarMonthChanged);
}

void AppModel::setRange(TrendRange range)
{
    if (assign(m_range, range, &AppModel::rangeChanged))
        reloadDetails();
}

void AppModel::setActivity(ExplorerState state)
{
    assign(m_activity, std::move(state), &AppModel::activityChanged);
}

void AppModel::setAppearance(AppearanceMode appearance)
{
    assign(m_settings.appearance, appearance, &AppModel::appearanceChanged);
    // The appearance is stored and applied on every call, even when it is unchanged.
    m_defaults.setText(AppSettings::appearanceKey, storedWord(appearance));
    if (m_applyAppearance)
        m_applyAppearance(appearance);
}

void AppModel::followDesktopColorScheme()
{
    // Only the System appearance follows the desktop. The signal is emitted without any change of
    // value, so the views redraw in the new scheme.
    if (m_settings.appearance != AppearanceMode::system)
        return;
    emit appearanceChanged();
    if (m_applyAppearance)
        m_applyAppearance(m_settings.appearance);
}

void AppModel::setTextSize(ui::TextSize size)
{
    assign(m_settings.textSize, size, &AppModel::textSizeChanged);
    m_defaults.setText(AppSettings::textSizeKey, ui::textSizeRawValue(size));
}

void AppModel::setChecksPaused(bool paused)
{
    // Nothing happens when the value is unchanged. Pausing stops the scheduler; resuming restarts
    // it with runNow set, so a check starts at once.
    if (!assign(m_settings.checksPaused, paused, &AppModel::checksPausedChanged))
        return;
    m_defaults.setBoolean(AppSettings::checksPausedKey, paused);
    if (paused)
        stopScheduler();
    else
        restartScheduler(true);
}

void AppModel::setShowsMenuBarItem(bool shows)
{
    assign(m_settings.showsMenuBarItem, shows, &AppModel::showsMenuBarItemChanged);
    m_defaults.setBoolean(AppSettings::showsMenuBarItemKey, shows);
}

void AppModel::setMiniWindowKeepsOnTop(bool keepsOnTop)
{
    assign(m_settings.miniWindowKeepsOnTop, keepsOnTop, &AppModel::miniWindowKeepsOnTopChanged);
    m_defaults.setBoolean(AppSettings::miniWindowKeepsOnTopKey, keepsOnTop);
}

void AppModel::setOpensQuietlyAtLogin(bool quietly)
{
    assign(m_settings.opensQuietlyAtLogin, quietly, &AppModel::opensQuietlyAtLoginChanged);
    m_defaults.setBoolean(AppSettings::opensQuietlyAtLoginKey, quietly);
}

void AppModel::setShowsEstimates(bool shows)
{
    if (!assign(m_settings.showsEstimates, shows, &AppModel::showsEstimatesChanged))
        return;
    m_defaults.setBoolean(AppSettings::showsEstimatesKey, shows);
    applyShowsEstimates();
}

void AppModel::setCheckInterval(int minutes)
{
    // The interval is accepted first, so 10 is stored as 5. The scheduler restarts with the new
    // interval but does not run a check at once.
    const int accepted = AppSettings::acceptedCheckInterval(minutes);
    if (!assign(m_settings.checkInterval, accepted, &AppModel::checkIntervalChanged))
        return;
    m_defaults.setInteger(AppSettings::checkIntervalKey, accepted);
    restartScheduler(false);
}

void AppModel::setOwnToday(std::optional<history::DayState> state)
{
    assign(m_ownToday, std::move(state), &AppModel::ownTodayChanged);
}

void AppModel::setExample(std::shared_ptr<example::ExampleHistorySource> example)
{
    assertOnGuiThread();
    // Only the pointer changes: the mode, the snapshot and the lists stay as they are.
    m_example = std::move(example);
}

void AppModel::setSchedulerClock(std::shared_ptr<SchedulerClock> clock)
{
    m_schedulerClock = std::move(clock);
}

void AppModel::setAppearanceApplier(std::function<void(AppearanceMode)> apply)
{
    m_applyAppearance = std::move(apply);
}

} // namespace tallyro::app
