// Selection, page data, automatic checks and check events of the model.
#include "app/AppModel.h"

#include "app/CoordinatorEventStream.h"
#include "checking/ScanCoordinator.h"
#include "example/ExampleHistory.h"
#include "example/ExampleHistorySource.h"
#include "history/FolderGrouping.h"
#include "history/HistoryStore.h"

#include <QCoroFuture>

#include <algorithm>
#include <type_traits>
#include <utility>
#include <variant>

namespace tallyro::app {

// Every awaited future or task is named before the co_await: GCC 12 may destroy temporaries of
// a co_await expression (capturing lambdas, copied arguments) twice.

namespace {

constexpr int contributorLimit = 10;
constexpr int contributorDepth = 2;
constexpr int estimateFolderLimit = 3;

// The future's value; none when it failed or was cancelled. The value is moved out of the
// future rather than copied: a day's list may hold a million changes.
template<typename T>
QCoro::Task<std::optional<T>> resultOf(QFuture<T> future)
{
    try {
        QFuture<void> finished(future);
        co_await finished;
        // A newer read may cancel this one after it ended and before this resumes: the result
        // is still held then, but a cancelled future no longer gives it up.
        if (future.isCanceled() || future.resultCount() == 0)
            co_return std::nullopt;
        co_return future.takeResult();
    } catch (...) {
        co_return std::nullopt;
    }
}

// A failed list shows as empty.
template<typename T>
T orEmpty(std::optional<T> value)
{
    return value ? std::move(*value) : T{};
}

// Raises the flag of the run in progress, if any; does not wait for the run to end.
QCoro::Task<> stopRun(std::shared_ptr<checking::ScanCoordinator> coordinator)
{
    if (!coordinator)
        co_return;
    try {
        QFuture<void> stopping = coordinator->stop();
        co_await stopping;
    } catch (...) {
        // Stopping has nothing to report.
    }
}

} // namespace

// --- Selection ------------------------------------------------------------------------------

history::LocalDay AppModel::windowFirstDay() const
{
    return m_history.today.addingDays(1 - m_history.retentionDays, m_calendar);
}

void AppModel::selectDay(history::LocalDay day)
{
    history::LocalDay chosen = std::max(day, windowFirstDay());
    chosen = std::min(chosen, m_history.today);
    setSelectedDay(chosen);
    setCalendarMonth({chosen.year, chosen.month, 1});
}

void AppModel::showActivity(history::DirectionFilter direction,
                            std::optional<history::FolderRef> folder,
                            std::optional<history::LocalDay> day)
{
    if (day)
        selectDay(*day);
    ExplorerState state = m_activity;
    state.direction = direction;
    state.folder = std::move(folder);
    state.mode = ExplorerMode::folders;
    state.page = 0;
    setActivity(std::move(state));
    setDestination(Destination::activity);
}

void AppModel::showOverview(history::LocationScope scope)
{
    setScope(std::move(scope));
    setDestination(Destination::overview);
}

void AppModel::requestSearchFocus()
{
    setDestination(Destination::activity);
    ++m_searchFocusRequest;
    emit searchFocusRequestChanged();
}

std::shared_ptr<history::HistorySource> AppModel::historySource() const
{
    if (m_mode.is(AppMode::Kind::example))
        return m_example;
    return m_store;
}

SelectedDayDataKey AppModel::selectedDayDataKey() const
{
    return {m_selectedDay, m_scope, m_dayChangesRevision};
}

bool AppModel::selectedDayIsEstimate() const
{
    return m_history.dayState(m_selectedDay, m_scope).kind()
        == history::DayState::Kind::estimated;
}

std::vector<history::LocationRecord> AppModel::activeRecords() const
{
    std::vector<history::LocationRecord> active;
    for (const history::LocationRecord &record : m_records) {
        if (!record.removedAt)
            active.push_back(record);
    }
    return active;
}

void AppModel::enterExample()
{
    assertOnGuiThread();
    const bool hasEstimates = m_example && m_example->storedSnapshot().hasEstimates({});
    if (!m_example || hasEstimates != m_settings.showsEstimates) {
        m_example = std::make_shared<example::ExampleHistorySource>(
            example::ExampleHistory::make(m_now(), m_calendar, m_settings.showsEstimates));
    }
    setMode(AppMode::example());
    setScope(history::LocationScope::all());
    setHistory(m_example->storedSnapshot());
    selectDay(m_history.today);
    reloadDetails();
}

// --- Page data ------------------------------------------------------------------------------

void AppModel::reloadDetails()
{
    assertOnGuiThread();
    if (m_example && m_mode.is(AppMode::Kind::example)) {
        // Reads of the user's own history still under way must not land here.
        m_dayListsRead.drop();
        m_contributorsRead.drop();
        const auto &location = m_scope.locationID;
        const history::DayRange trendDays = daysEndingOn(m_range, m_history.today, m_calendar);
        finishDetailsLoad(detailsKey(m_example.get()));
        setSelectedDayChanges(m_example->changesOn(m_selectedDay, location));
        setPeriodContributors(history::folderSummaries(
            m_example->periodChanges(trendDays, location), contributorDepth, contributorLimit));
        setSelectedDayEstimates(
            m_example->estimatedChangesIn({m_selectedDay, m_selectedDay}, location));
        setEstimateFolders(
            m_example->estimateFoldersSince(location, windowFirstDay(), estimateFolderLimit));
        return;
    }
    loadDetailsFor(this);
}

QCoro::Task<> AppModel::loadDetails()
{
    return loadDetailsFor(this);
}

QCoro::Task<> AppModel::loadDetailsFor(QPointer<AppModel> model)
{
    if (!model)
        co_return;
    assertOnGuiThread();
    const std::shared_ptr<history::HistorySource> source = model->historySource();
    if (!source)
        co_return;
    // Both are under way before either is awaited. The period's contributors are queued
    // last and assigned on their own: only the trends page shows them, and the lists of the
    // day need not wait for a read of the whole period.
    QCoro::Task<> dayLists = loadDayListsFor(model, source);
    QCoro::Task<> contributors = loadContributorsFor(model, source);
    co_await dayLists;
    co_await contributors;
}

QCoro::Task<> AppModel::loadDayListsFor(QPointer<AppModel> model,
                                        std::shared_ptr<history::HistorySource> source)
{
    const DetailsKey shown = model->detailsKey(source.get());
    const DayListsKey key{shown, model->m_historyRevision};
    if (model->m_dayListsRead.isFor(key))
        co_return;
    model->beginDetailsLoad(shown);
    const std::uint64_t serial = model->m_dayListsRead.begin(key);
    const history::LocalDay day = shown.day;
    const auto &location = shown.scope.locationID;
    const bool hasEstimates = model->m_history.hasEstimates(shown.scope);
    const bool dayIsEstimated = hasEstimates && model->m_history.estimate(day, shown.scope);

    QFuture<std::vector<history::FileChange>> changesRead = source->changes(day, location);
    QFuture<std::vector<history::FileChange>> estimatesRead = dayIsEstimated
        ? source->estimatedChanges({day, day}, location)
        : QtFuture::makeReadyFuture(std::vector<history::FileChange>());
    QFuture<std::vector<history::FolderSummary>> foldersRead = hasEstimates
        ? source->estimateFolders(location, model->windowFirstDay(), estimateFolderLimit)
        : QtFuture::makeReadyFuture(std::vector<history::FolderSummary>());
    for (const QFuture<void> &work : {QFuture<void>(changesRead), QFuture<void>(estimatesRead),
                                      QFuture<void>(foldersRead)})
        model->m_dayListsRead.add(work);
    auto changesTask = resultOf(changesRead);
    auto estimatesTask = resultOf(estimatesRead);
    auto foldersTask = resultOf(foldersRead);
    std::optional<std::vector<history::FileChange>> changes = co_await changesTask;
    std::optional<std::vector<history::FileChange>> estimates = co_await estimatesTask;
    std::optional<std::vector<history::FolderSummary>> estimateFolders = co_await foldersTask;
    if (!model || !model->m_dayListsRead.isLatest(serial))
        co_return;
    // A failed list shows as empty until the next refresh reads it again.
    if (!changes || !estimates || !estimateFolders)
        model->m_dayListsRead.forget(serial);
    model->finishDetailsLoad(shown);
    // Each assignment has the pages summarise the day's list anew. The estimates go first, so
    // that their pass runs over the earlier list of changes (empty when the history opens)
    // rather than over a long new one a second time.
    model->setSelectedDayEstimates(orEmpty(std::move(estimates)));
    model->setSelectedDayChanges(orEmpty(std::move(changes)));
    model->setEstimateFolders(orEmpty(std::move(estimateFolders)));
}

QCoro::Task<> AppModel::loadContributorsFor(QPointer<AppModel> model,
                                            std::shared_ptr<history::HistorySource> source)
{
    const history::DayRange days =
        daysEndingOn(model->m_range, model->m_history.today, model->m_calendar);
    const ContributorsKey key{days, model->m_scope, source.get(), model->m_historyRevision};
    if (model->m_contributorsRead.isFor(key))
        co_return;
    const std::uint64_t serial = model->m_contributorsRead.begin(key);
    QFuture<std::vector<history::FolderSummary>> read =
        source->periodContributors(days, key.scope.locationID, contributorLimit);
    model->m_contributorsRead.add(QFuture<void>(read));
    auto readTask = resultOf(read);
    std::optional<std::vector<history::FolderSummary>> contributors = co_await readTask;
    if (!model || !model->m_contributorsRead.isLatest(serial))
        co_return;
    if (!contributors)
        model->m_contributorsRead.forget(serial);
    model->setPeriodContributors(orEmpty(std::move(contributors)));
}

QCoro::Task<> AppModel::refresh()
{
    return refreshFor(this);
}

QCoro::Task<> AppModel::refreshFor(QPointer<AppModel> model)
{
    if (!model)
        co_return;
    assertOnGuiThread();
    const std::shared_ptr<history::HistorySource> source = model->historySource();
    if (!source)
        co_return;
    const bool wasOnToday = model->m_selectedDay == model->m_history.today;
    const history::LocalDay today =
        source->isExample() ? model->m_history.today : model->clockDay();

    std::optional<history::HistorySnapshot> snapshot;
    try {
        QFuture<history::HistorySnapshot> read = source->snapshot(today);
        snapshot = co_await read;
    } catch (...) {
        // The snapshot shown stays; the details are still reloaded.
    }
    // A snapshot read for a history that no longer shows (example mode entered or left
    // meanwhile) must not replace the one that does.
    if (!model || model->historySource() != source)
        co_return;
    if (snapshot) {
        // The same history again would only have every page go over the day once more.
        if (!(*snapshot == model->m_history))
            model->setHistory(std::move(*snapshot));
        const history::LocalDay newToday = model->m_history.today;
        const history::LocalDay selected = model->m_selectedDay;
        // A clock set back, or far ahead, may leave the selected day outside the window.
        const bool outside = selected > newToday || selected < model->windowFirstDay();
        if ((wasOnToday && selected != newToday) || outside)
            model->selectDay(wasOnToday ? newToday : selected);
        const auto &scoped = model->m_scope.locationID;
        if (scoped && !model->m_history.location(*scoped))
            model->setScope(history::LocationScope::all());
    }
    QCoro::Task<> details = loadDetailsFor(model);
    co_await details;
}

QCoro::Task<> AppModel::refreshOwnToday()
{
    return refreshOwnTodayFor(this);
}

QCoro::Task<> AppModel::refreshOwnTodayFor(QPointer<AppModel> model)
{
    if (!model || !model->m_store)
        co_return;
    assertOnGuiThread();
    const std::shared_ptr<history::HistoryStore> store = model->m_store;
    const history::LocalDay today = model->clockDay();
    std::optional<history::DayState> state;
    try {
        QFuture<history::HistorySnapshot> read = store->snapshot(today);
        const history::HistorySnapshot snapshot = co_await read;
        state = snapshot.dayState(today, history::LocationScope::all());
    } catch (...) {
        state.reset();
    }
    if (model)
        model->setOwnToday(state);
}

QCoro::Task<> AppModel::reloadRecords()
{
    return reloadRecordsFor(this);
}

QCoro::Task<> AppModel::reloadRecordsFor(QPointer<AppModel> model)
{
    if (!model || !model->m_store)
        co_return;
    assertOnGuiThread();
    const std::shared_ptr<history::HistoryStore> store = model->m_store;
    QFuture<std::vector<history::LocationRecord>> recordsRead = store->locations();
    std::vector<history::LocationRecord> records = co_await recordsRead;

    // One reader job reads the active locations' folders one after another.
    std::vector<history::LocationID> active;
    for (const history::LocationRecord &record : records) {
        if (!record.removedAt)
            active.push_back(record.id);
    }
    auto unreadableRead =
        store->reader().perform([active](history::SQLiteConnection &connection) {
            std::map<history::LocationID, std::vector<history::UnreadableFolder>> found;
            for (const history::LocationID &id : active) {
                auto folders = history::HistoryStore::unreadableFolders(connection, id);
                if (!folders.empty())
                    found[id] = std::move(folders);
            }
            return found;
        });
    std::map<history::LocationID, std::vector<history::UnreadableFolder>> unreadable =
        co_await unreadableRead;
    auto cloudOnlyRead = store->reader().perform([](history::SQLiteConnection &connection) {
        return history::HistoryStore::cloudOnlyBytes(connection);
    });
    auto cloudOnlyTask = resultOf(cloudOnlyRead);
    std::optional<std::map<history::LocationID, std::int64_t>> cloudOnly = co_await cloudOnlyTask;
    if (!model)
        co_return;
    model->assign(model->m_records, std::move(records), &AppModel::recordsChanged);
    model->assign(model->m_unreadable, std::move(unreadable), &AppModel::unreadableChanged);
    model->assign(model->m_cloudOnlyBytes, orEmpty(std::move(cloudOnly)),
                  &AppModel::cloudOnlyBytesChanged);
}

// --- Automatic checks -----------------------------------------------------------------------

void AppModel::stopScheduler()
{
    if (!m_schedulerToken)
        return;
    m_schedulerToken->cancel();
    m_schedulerToken.reset();
}

bool AppModel::checksCanRun() const
{
    const bool settingUp =
        m_mode.is(AppMode::Kind::setup) || m_mode.is(AppMode::Kind::onboarding);
    const bool hasActive = std::ranges::any_of(
        m_records, [](const history::LocationRecord &record) { return !record.removedAt; });
    return !m_isShuttingDown && !settingUp && m_coordinator && hasActive;
}

void AppModel::restartScheduler(bool runNow)
{
    assertOnGuiThread();
    stopScheduler();
    if (!checksCanRun() || m_settings.checksPaused)
        return;
    m_schedulerToken = std::make_shared<CancellationToken>();
    const std::chrono::seconds interval(std::int64_t{m_settings.checkInterval} * 60);
    runSchedule(this, m_schedulerToken, runNow, interval, m_schedulerClock);
}

QCoro::Task<> AppModel::runSchedule(QPointer<AppModel> model,
                                    std::shared_ptr<CancellationToken> cancellation,
                                    bool runNow, std::chrono::seconds interval,
                                    std::shared_ptr<SchedulerClock> clock)
{
    try {
        if (runNow && model) {
            QCoro::Task<> run = runChecksFor(model);
            co_await run;
        }
        // The next sleep begins only once the run started or joined has ended.
        while (!cancellation->isCancelled()) {
            QCoro::Task<> sleeping = clock->sleep(interval, cancellation);
            co_await sleeping;
            if (cancellation->isCancelled())
                break;
            if (model) {
                QCoro::Task<> run = runChecksFor(model);
                co_await run;
            }
        }
    } catch (...) {
        // Nothing here is expected to fail; a failure ends the schedule quietly.
    }
}

QCoro::Task<> AppModel::runChecks()
{
    return runChecksFor(this);
}

QCoro::Task<> AppModel::runChecksFor(QPointer<AppModel> model)
{
    if (!model)
        co_return;
    assertOnGuiThread();
    if (!model->checksCanRun())
        co_return;
    const std::shared_ptr<checking::ScanCoordinator> coordinator = model->m_coordinator;
    try {
        // The summary also arrives as the run's `finished` event, which handles it.
        QFuture<checking::CheckRunSummary> run = coordinator->run(true);
        co_await run;
    } catch (...) {
        // A run reports its failures in its summary and never fails as a whole.
    }
}

QCoro::Task<> AppModel::stopCheck()
{
    return stopRun(m_coordinator);
}

// --- Check events ---------------------------------------------------------------------------

void AppModel::attach(std::shared_ptr<history::HistoryStore> store,
                      std::shared_ptr<checking::ScanCoordinator> coordinator,
                      std::shared_ptr<CoordinatorEventStream> events)
{
    assertOnGuiThread();
    m_store = std::move(store);
    m_coordinator = std::move(coordinator);
    QObject::disconnect(m_eventsConnection);
    m_events = std::move(events);
    // Queued: events are handled one at a time, in the order sent, on this thread.
    m_eventsConnection = connect(m_events.get(), &CoordinatorEventStream::received, this,
                                 &AppModel::handleEvent, Qt::QueuedConnection);
    emit storeChanged();
}

void AppModel::handleEvent(const checking::CoordinatorEvent &event)
{
    using Event = checking::CoordinatorEvent;
    std::visit(
        [this](const auto &payload) {
            using Payload = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, Event::Started>) {
                assign(m_checking, std::optional(CheckActivity{payload.name}),
                       &AppModel::checkingChanged);
            } else if constexpr (std::is_same_v<Payload, Event::Progress>) {
                const history::ScanProgress &progress = payload.progress;
                assign(m_checking,
                       std::optional(CheckActivity{payload.name, progress.filesSeen,
                                                   progress.bytesSeen, progress.elapsed,
                                                   false}),
                       &AppModel::checkingChanged);
            } else if constexpr (std::is_same_v<Payload, Event::Estimating>) {
                assign(m_checking, std::optional(CheckActivity{payload.name, 0, 0, 0, true}),
                       &AppModel::checkingChanged);
            } else if constexpr (std::is_same_v<Payload, Event::NeedsAccess>) {
                if (m_accessHindrances.take(payload.locationID, payload.hindrance))
                    emit accessHindrancesChanged();
            } else {
                assign(m_checking, std::optional<CheckActivity>(), &AppModel::checkingChanged);
                emit checkRunEnded();
                if (m_checkFailures.follow(payload.summary))
                    emit checkFailuresChanged();
                if (m_accessHindrances.follow(payload.summary))
                    emit accessHindrancesChanged();
                m_lastRun = payload.summary;
                emit lastRunChanged();
                reloadAfterRun(this);
            }
        },
        event.value);
}

QCoro::Task<> AppModel::reloadAfterRun(QPointer<AppModel> model)
{
    try {
        QCoro::Task<> reload = reloadRecordsFor(model);
        co_await reload;
    } catch (...) {
        // The records shown stay until the next reload succeeds.
    }
    QCoro::Task<> refreshing = refreshTodayAndPagesFor(model);
    co_await refreshing;
}

QCoro::Task<> AppModel::refreshTodayAndPagesFor(QPointer<AppModel> model)
{
    QCoro::Task<> ownToday = refreshOwnTodayFor(model);
    co_await ownToday;
    if (model && model->m_mode.is(AppMode::Kind::tracking)) {
        QCoro::Task<> refreshing = refreshFor(model);
        co_await refreshing;
    }
}

// --- Estimates ------------------------------------------------------------------------------

void AppModel::applyShowsEstimates()
{
    assertOnGuiThread();
    if (m_mode.is(AppMode::Kind::example))
        enterExample();
    // The coordinator takes the setting in every mode: the user's own locations go on being
    // checked while the example shows, and must not keep a setting the user has changed.
    if (m_coordinator)
        passEstimatesOn(this, m_coordinator, m_settings.showsEstimates);
}

QCoro::Task<> AppModel::passEstimatesOn(QPointer<AppModel> model,
                                        std::shared_ptr<checking::ScanCoordinator> coordinator,
                                        bool enabled)
{
    try {
        if (enabled) {
            QFuture<void> enabling = coordinator->setEstimatesEnabled(true);
            co_await enabling;
            QFuture<checking::CheckRunSummary> run = coordinator->run(false);
            co_await run;
        } else {
            QFuture<void> disabling = coordinator->disableEstimates();
            co_await disabling;
        }
    } catch (...) {
        // Turning estimates off may fail to delete them; the setting itself has been taken.
    }
    if (model && model->m_mode.is(AppMode::Kind::tracking)) {
        QCoro::Task<> refreshing = refreshFor(model);
        co_await refreshing;
    }
}

} // namespace tallyro::app
