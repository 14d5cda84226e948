#pragma once

#include "app/ExportPlan.h"
#include "history/CancellationFlag.h"
#include "history/FileChange.h"
#include "history/HistoryStore.h"
#include "history/LocationID.h"
#include "history/SilentDevices.h"
#include "history/TrackedLocation.h"
#include "platform/SystemTimeZone.h"
#include "platform/Volumes.h"

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QTimeZone>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tallyro::app {

// Writes the statement of a plan off the GUI thread: measured rows first, then estimated
// ones, through one StatementWriter, and records the statement in the history once it is in
// place. Any error, a raised cancellation flag included, removes the hidden file and
// reaches the returned future unchanged; the destination is touched only by the final move,
// whose answer decides however late it comes. The file is written on a thread of its own,
// which reads the history's rows on a connection of its own as fast as they are written: a
// destination that stops answering holds neither the history's queues nor a pooled thread,
// and the rows never pile up in memory.
class StatementRun {
public:
    struct Request {
        ExportPlan plan;
        QString destination;
        // Each change's location; a change without one is written as a removed location.
        std::map<history::LocationID, history::TrackedLocation> locations;
        QTimeZone zone = platform::SystemTimeZone::current();
        // Marks the rows as example rows.
        bool exampleRows = false;
        // How long the destination may give no answer before the statement fails.
        std::chrono::milliseconds silenceLimit = history::SilentDevices::silenceLimit;
        // The history that records the statement once it is in place, so that checks never
        // count it as the user's file, and notes its hidden file in its folder meanwhile; none
        // records nothing. Best effort: the statement is saved even when recording fails.
        std::shared_ptr<history::HistoryStore> recordIn;
        // The drives, which tell the drive of the hidden file's folder for its note.
        std::shared_ptr<const platform::Volumes> volumes = platform::Volumes::system().held();
        // Read once the statement is in place, which may be long after the export started:
        // the statement is recorded with the time it landed. Called on the statement's thread.
        std::function<QDateTime()> clock = [] { return QDateTime::currentDateTimeUtc(); };
    };
    using Cancellation = std::shared_ptr<const history::CancellationFlag>;
    // Hands every change of the statement to the visitor, measured ones first.
    using Feed = std::function<void(const history::HistoryStore::ChangeVisitor &)>;

    // Streams the rows from the store's database to the file, each read as it is written.
    static QFuture<std::int64_t> fromStore(const history::HistoryStore &store, Request request,
                                           Cancellation cancellation);
    // Writes the given lists; both may be empty.
    static QFuture<std::int64_t> fromLists(Request request,
                                           std::vector<history::FileChange> measured,
                                           std::vector<history::FileChange> estimated,
                                           Cancellation cancellation);

    // The whole write, and the recording, on the calling thread; returns the number of rows.
    static std::int64_t write(const Request &request, const Feed &feed,
                              const history::CancellationFlag &cancellation);
};

} // namespace tallyro::app
