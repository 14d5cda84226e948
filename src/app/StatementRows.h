#pragma once

#include "history/FileChange.h"
#include "history/HistoryStore.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <stop_token>

namespace tallyro::app {

// A statement's rows on their way from the history's reader queue to the thread that writes
// the file. Handing rows over never waits, so the destination's file system never holds the
// reader queue: while the file is slow, the rows wait here.
class StatementRows {
public:
    using Feed = std::function<void(const history::HistoryStore::ChangeVisitor &)>;

    // Hands over every change the feed visits, then the end, or the error the feed threw.
    // Stops early once the writing side has stopped taking rows.
    void fill(const Feed &feed);
    // Visits the rows in order as they come, until the end; throws the feed's error, and
    // CancellationError when `stopping` is requested while it waits. When a visit throws,
    // the feed is stopped.
    void drain(const history::HistoryStore::ChangeVisitor &visit, std::stop_token stopping);

private:
    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::deque<history::FileChange> m_rows;
    bool m_filled = false;
    std::exception_ptr m_failure;
    bool m_abandoned = false;
};

} // namespace tallyro::app
