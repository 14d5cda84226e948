#include "app/StatementRun.h"

#include "app/StatementWriter.h"
#include "history/CancellationError.h"

#include <QtConcurrent/QtConcurrentRun>

namespace tallyro::app {

namespace {

void throwIfRaised(const history::CancellationFlag &cancellation)
{
    if (cancellation.isRaised())
        throw history::CancellationError();
}

} // namespace

std::int64_t StatementRun::write(const Request &request, const Feed &feed,
                                 const history::CancellationFlag &cancellation)
{
    throwIfRaised(cancellation);
    StatementWriter writer(request.destination);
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
    return store.reader().perform(
        [request = std::move(request), cancellation](history::SQLiteConnection &connection) {
            const history::DayRange &days = request.plan.days;
            const std::optional<history::LocationID> &location = request.plan.scope.locationID;
            const bool withEstimates = request.plan.estimateFiles >= 1;
            return write(
                request,
                [&](const history::HistoryStore::ChangeVisitor &visit) {
                    history::HistoryStore::observations(connection, days, location, visit);
                    if (!withEstimates)
                        return;
                    for (const history::FileChange &change :
                         history::HistoryStore::loadEstimatedChanges(connection, days, location))
                        visit(change);
                },
                *cancellation);
        });
}

QFuture<std::int64_t> StatementRun::fromLists(Request request,
                                              std::vector<history::FileChange> measured,
                                              std::vector<history::FileChange> estimated,
                                              Cancellation cancellation)
{
    return QtConcurrent::run([request = std::move(request), measured = std::move(measured),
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
