#include "app/HistoryOpeningFailure.h"

#include "app/HistoryReleaseWatch.h"
#include "checking/ErrorDescription.h"
#include "history/SQLiteError.h"
#include "platform/FileLocks.h"

#include <QCoreApplication>

#include <algorithm>

#include <sqlite3.h>

namespace tallyro::app {

namespace {

// Every running Tallyro holds the history's lock file, which this one has: a Tallyro that
// holds the history all the same was ended by force, and its commit waits on a thread inside a
// call a stopped drive took. Any other holder is another program (an SQLite client).
bool isHeldByTallyro(const QString &dataDirectory)
{
    const std::vector<qint64> writers = HistoryReleaseWatch::writersOf(dataDirectory);
    return !writers.empty() && std::ranges::all_of(writers, platform::runsThisProgram);
}

} // namespace

bool isHistoryHeld(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const history::SQLiteError &sqlite) {
        return (sqlite.code() & 0xFF) == SQLITE_BUSY;
    } catch (...) {
    }
    return false;
}

QString historyOpeningFailure(const std::exception_ptr &error, const QString &dataDirectory)
{
    if (!isHistoryHeld(error))
        return checking::errorDescription(error);
    if (isHeldByTallyro(dataDirectory))
        return QCoreApplication::translate(
            "AppModel", "A Tallyro process that is ending still holds this history. It lets it "
                        "go once the drive or share it is waiting for answers, and Tallyro "
                        "opens it here then.");
    return QCoreApplication::translate(
        "AppModel", "Another program holds this history. Tallyro opens it here once that "
                    "program lets it go.");
}

} // namespace tallyro::app
