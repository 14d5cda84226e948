#include "app/HistoryOpeningFailure.h"

#include "checking/ErrorDescription.h"
#include "history/SQLiteError.h"

#include <QCoreApplication>

#include <sqlite3.h>

namespace tallyro::app {

QString historyOpeningFailure(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const history::SQLiteError &sqlite) {
        // Every running Tallyro holds the history's lock file, which this one has: a history
        // locked for writing all the same is held by one that was ended by force and whose
        // commit waits on a thread inside a call a stopped drive took.
        if ((sqlite.code() & 0xFF) == SQLITE_BUSY)
            return QCoreApplication::translate(
                "AppModel", "A Tallyro process that is ending still holds this history. It "
                            "lets it go once the drive or share it is waiting for answers; "
                            "then open Tallyro again.");
    } catch (...) {
    }
    return checking::errorDescription(error);
}

} // namespace tallyro::app
