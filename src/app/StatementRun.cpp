#include "app/StatementRun.h"

#include "app/StatementRows.h"
#include "app/StatementWriter.h"
#include "history/CancellationError.h"

#include <QPromise>

#include <pthread.h>

#include <thread>

namespace tallyro::app {

namespace {

void throwIfRaised(const history::CancellationFlag &cancellation)
{
    if (cancellation.isRaised())
        throw history::CancellationError();
}

// Runs the write on a thread of its own, which ends with the write.
QFuture<std::int64_t> onItsOwnThread(std::function<std::int64_t()> write)
{
    auto promise = std::make_shared<QPromise<std::int64_t>>();
    QFuture<std::int64_t> future = promise->future();
    promise->start();
    std::thread([promise, write = std::move(write)] {
        ::pthread_setname_np(::pthread_self(), "Tallyro.statement");
        try {
            promise->addResult(write());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    }).detach();
    return future;
}

} // namespace

std::int64_t StatementRun::write(const Request &request, const Feed &feed,
                                 const history::CancellationFlag &cancellation)
{
    throwIfRaised(cancellation);
    StatementWriter writer(request.destination, request.silenceLimit);
    try {
        feed([&](const history::FileChange &change) {
            throwIfRaised(cancellation);
            const auto found = request.locations.find(change.locationID);
            const history::TrackedLocation *location =
                found == request.locations.end() ? nullptr : &found->second;
            writer.append(
                StorageStatement::row(change, location, request.exampleRows, request.zone));
        });
        throwIfRaised(cancellation);
        writer.finish();
    } catch (...) {
        writer.cancel();
        throw;
    }
    return writer.rowCount();
}

QFuture<std::int64_t> StatementRun::fromStore(history::HistoryStore &store, Request request,
                                              Cancellation cancellation)
{
    // The store outlives the run, which awaits this future.
    return onItsOwnThread([&store, request = std::move(request), cancellation] {
        const auto rows = std::make_shared<StatementRows>();
        return write(
            request,
            [&](const history::HistoryStore::ChangeVisitor &visit) {
                store.reader().perform([rows, days = request.plan.days,
                                        location = request.plan.scope.locationID,
                                        withEstimates = request.plan.estimateFiles >= 1](
                                           history::SQLiteConnection &connection) {
                    rows->fill([&](const history::HistoryStore::ChangeVisitor &handOver) {
                        history::HistoryStore::observations(connection, days, location,
                                                            handOver);
                        if (!withEstimates)
                            return;
                        for (const history::FileChange &change :
                             history::HistoryStore::loadEstimatedChanges(connection, days,
                                                                         location))
                            handOver(change);
                    });
                });
                rows->drain(visit, cancellation->token());
            },
            *cancellation);
    });
}

QFuture<std::int64_t> StatementRun::fromLists(Request request,
                                              std::vector<history::FileChange> measured,
                                              std::vector<history::FileChange> estimated,
                                              Cancellation cancellation)
{
    return onItsOwnThread([request = std::move(request), measured = std::move(measured),
                           estimated = std::move(estimated), cancellation] {
        return write(
            request,
            [&](const history::HistoryStore::ChangeVisitor &visit) {
                for (const history::FileChange &change : measured)
                    visit(change);
                for (const history::FileChange &change : estimated)
                    visit(change);
            },
            *cancellation);
    });
}

} // namespace tallyro::app
