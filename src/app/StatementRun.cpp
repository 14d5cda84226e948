/*
 * Writes one statement. A StatementWriter is built from the request, each change is turned into a
 * row and appended, the file is finished, and then the placed statement is recorded in the
 * history. fromStore and fromLists differ only in their feed. The first reads observations, and
 * estimated changes when the plan counts any, inside one transaction on a read-only connection
 * opened on the write's thread. The second replays the given vectors. Both run write on a detached
 * thread, and the future they return receives the row count or the exception thrown.
 */
#include "app/StatementRun.h"

#include "app/StatementWriter.h"
#include "history/CancellationError.h"
#include "history/SQLiteConnection.h"
#include "platform/CleanPath.h"
#include "platform/ExitDelay.h"

#include <QDir>
#include <QPromise>

#include <pthread.h>

#include <thread>

namespace tallyro::app {

namespace {

// Checked before the writer exists, before each row, and before finish. A raised flag stops the
// write at the next row, and the catch in write then cancels the writer.
void throwIfRaised(const history::CancellationFlag &cancellation)
{
    if (cancellation.isRaised())
        throw history::CancellationError();
}

// Runs the write on a thread of its own, which ends with the write. A process that ends
// meanwhile still lets it record a statement that lands.
QFuture<std::int64_t> onItsOwnThread(std::function<std::int64_t()> write)
{
    // Shared with the detached thread, so the promise outlives this call and the future stays
    // valid.
    auto promise = std::make_shared<QPromise<std::int64_t>>();
    QFuture<std::int64_t> future = promise->future();
    promise->start();
    std::thread([promise, write = std::move(write),
                 exitDelay = std::make_shared<platform::ExitDelay>()] {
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

// The statement's own connection to the history: its rows are read only as fast as they are
// written, and a slow destination keeps no other reader waiting.
std::shared_ptr<history::SQLiteConnection> readingConnection(const QString &databasePath)
{
    const std::shared_ptr<history::SQLiteConnection> connection =
        history::SQLiteConnection::open(databasePath, false);
    // SQLite's query_only keeps this connection from changing the database.
    connection->exec(QStringLiteral("PRAGMA query_only = ON"));
    return connection;
}

void record(const StatementRun::Request &request,
            const std::optional<platform::DrivePlace> &onDrive)
{
    if (!request.recordIn)
        return;
    try {
        // Blocks the statement's thread until the history has recorded the statement; clock() is
        // read here, after the move.
        request.recordIn
            ->recordExport(platform::cleanAbsolutePath(request.destination), request.clock(),
                           onDrive)
            .waitForFinished();
    } catch (...) {
        // The statement is saved; a check that counts it once is the only cost.
    }
}

} // namespace

std::int64_t StatementRun::write(const Request &request, const Feed &feed,
                                 const history::CancellationFlag &cancellation)
{
    throwIfRaised(cancellation);
    // Notes exist only when the statement is also recorded.
    std::optional<history::InFlightNotes> notes;
    if (request.recordIn)
        notes.emplace(request.recordIn->directory());
    StatementWriter writer(request.destination, request.silenceLimit, std::move(notes),
                           *request.volumes);
    try {
        feed([&](const history::FileChange &change) {
            throwIfRaised(cancellation);
            // An ID missing from request.locations passes nullptr to StorageStatement::row.
            const auto found = request.locations.find(change.locationID);
            const history::TrackedLocation *location =
                found == request.locations.end() ? nullptr : &found->second;
            writer.append(
                StorageStatement::row(change, location, request.exampleRows, request.zone));
        });
        // Checked once more after the last row, so a flag raised during the final rows prevents
        // the move.
        throwIfRaised(cancellation);
        writer.finish();
    } catch (...) {
        // Cancelling lets the hidden file go before the same exception reaches the future.
        writer.cancel();
        throw;
    }
    // While the writer lives: until then no check counts the statement.
    record(request, writer.destinationOnDrive());
    return writer.rowCount();
}

QFuture<std::int64_t> StatementRun::fromStore(const history::HistoryStore &store,
                                              Request request, Cancellation cancellation)
{
    const QString database =
        QDir(store.directory()).filePath(history::HistoryStore::databaseFileName());
    // The cancellation pointer is captured by value, so the flag lives until the thread ends.
    return onItsOwnThread([database, request = std::move(request), cancellation] {
        return write(
            request,
            [&](const history::HistoryStore::ChangeVisitor &visit) {
                // Opened inside the feed, so the reads happen on the statement's own thread.
                const std::shared_ptr<history::SQLiteConnection> connection =
                    readingConnection(database);
                // Both lists from one state of the history, whatever a check commits meanwhile.
                connection->exec(QStringLiteral("BEGIN"));
                const std::optional<history::LocationID> &location =
                    request.plan.scope.locationID;
                history::HistoryStore::observations(*connection, request.plan.days, location,
                                                    visit);
                // A plan that counts no estimated files skips the estimated query.
                if (request.plan.estimateFiles < 1)
                    return;
                for (const history::FileChange &change :
                     history::HistoryStore::loadEstimatedChanges(*connection, request.plan.days,
                                                                 location))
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
    return onItsOwnThread([request = std::move(request), measured = std::move(measured),
                           estimated = std::move(estimated), cancellation] {
        return write(
            request,
            [&](const history::HistoryStore::ChangeVisitor &visit) {
                // Measured changes first, then estimated ones, in the same order as fromStore.
                for (const history::FileChange &change : measured)
                    visit(change);
                for (const history::FileChange &change : estimated)
                    visit(change);
            },
            *cancellation);
    });
}

} // namespace tallyro::app
