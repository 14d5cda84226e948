// The estimates step of a run and turning estimates off.
#include "checking/ScanCoordinator.h"

#include "history/CancellationError.h"
#include "history/HistoryStore.h"
#include "history/LocalDay.h"
#include "platform/SystemTimeZone.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace tallyro::checking {

namespace {

// Estimates reach back over the whole retained history.
constexpr int historyDays = 90;

bool awaitsEstimate(const history::LocationRecord &record)
{
    return !record.removedAt && record.baselineAt && !record.estimatedAt;
}

} // namespace

QCoro::Task<> ScanCoordinator::runEstimates(CheckRunSummary &summary, Flag flag,
                                            const Exclusions &excluded)
{
    std::vector<history::LocationRecord> records;
    QFuture<std::vector<history::LocationRecord>> reading = m_store->locations();
    try {
        records = co_await reading;
    } catch (...) {
        co_return;
    }
    std::erase_if(records, [](const auto &record) { return !awaitsEstimate(record); });

    m_isEstimating = true;
    for (const history::LocationRecord &record : records) {
        // Turning estimates off ends the step before its next location, like a cancel.
        if (!m_estimatesEnabled || flag->isRaised()) {
            summary.cancelled = true;
            break;
        }
        if (wasStopped(record.id))
            continue;
        // Locations out of reach stay eligible for a later run; the check loop stores
        // their status.
        QCoro::Task<std::optional<AccessState>> lookingUp = accessOf(record);
        const std::optional<AccessState> found = co_await std::move(lookingUp);
        if (!found || found->kind != AccessState::Kind::ready)
            continue;
        const AccessState &access = *found;
        send({CoordinatorEvent::Estimating{record.id, record.name}});

        const history::ScanRules rules = rulesFor(record, excluded, access);
        const QTimeZone calendar = platform::SystemTimeZone::current();
        const history::LocalDay today =
            history::LocalDay::fromDate(QDateTime::currentDateTimeUtc(), calendar);
        const Flag walk = beginWalk(record.id, flag);
        QFuture<history::EstimateTotals> estimating = m_store->writer().perform(
            [record, today, calendar, rules, walk](history::SQLiteConnection &connection) {
                return history::HistoryStore::recordEstimates(
                    connection, record, today, historyDays, calendar,
                    &QDateTime::currentDateTimeUtc, rules, *walk);
            });
        try {
            summary.estimated[record.id] = co_await estimating;
        } catch (const history::CancellationError &) {
            // A location stopped alone lets the step go on with the next one.
            if (!flag->isRaised())
                continue;
            summary.cancelled = true;
            break;
        } catch (...) {
            // The location keeps no estimate and is tried again by the next run.
        }
    }
    m_isEstimating = false;
}

QCoro::Task<> ScanCoordinator::disableEstimatesOnThread()
{
    m_estimatesEnabled = false;
    if (m_isEstimating) {
        cancelRun();
        // The run's own estimates are deleted too, so wait until it has stored its last.
        if (m_running) {
            QFuture<CheckRunSummary> running = *m_running;
            co_await running;
        }
    }
    // Unlike the run, this reports its failure: estimates left behind would still show.
    QFuture<void> clearing = m_store->writer().perform(&history::HistoryStore::clearEstimates);
    co_await clearing;
}

} // namespace tallyro::checking
