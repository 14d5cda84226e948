/*
 * Passes rows between two threads. fill pushes each change under the mutex and wakes drain. drain
 * takes the whole queue at once and visits the rows unlocked, so fill never waits on the file.
 * m_filled and m_failure mark the end. When drain leaves by any exception, it sets m_abandoned,
 * and the next push then throws to stop the feed.
 */
#include "app/StatementRows.h"

#include "history/CancellationError.h"

#include <utility>

namespace tallyro::app {

void StatementRows::fill(const Feed &feed)
{
    // Thrown from the visitor to unwind the feed once drain has gone. Its own catch keeps it from
    // being stored as the feed's failure.
    struct Abandoned {};
    std::exception_ptr failure;
    try {
        feed([this](const history::FileChange &change) {
            const std::lock_guard lock(m_mutex);
            if (m_abandoned)
                throw Abandoned();
            m_rows.push_back(change);
            m_changed.notify_all();
        });
    } catch (const Abandoned &) {
        // Nobody takes the rest.
    } catch (...) {
        failure = std::current_exception();
    }
    const std::lock_guard lock(m_mutex);
    m_filled = true;
    m_failure = failure;
    m_changed.notify_all();
}

void StatementRows::drain(const history::HistoryStore::ChangeVisitor &visit,
                          std::stop_token stopping)
{
    try {
        std::unique_lock lock(m_mutex);
        for (;;) {
            // The wait returns false only when a stop is requested while there are neither rows
            // nor an end. Rows that have come still go first.
            if (!m_changed.wait(lock, stopping, [this] { return !m_rows.empty() || m_filled; }))
                throw history::CancellationError();
            if (m_rows.empty()) {
                // Every row handed over before the failure has been visited before it is rethrown.
                if (m_failure)
                    std::rethrow_exception(m_failure);
                return;
            }
            const std::deque<history::FileChange> arrived = std::exchange(m_rows, {});
            lock.unlock();
            for (const history::FileChange &change : arrived)
                visit(change);
            lock.lock();
        }
    } catch (...) {
        // Set before rethrowing, so the next push ends fill. Rows that nobody will visit are
        // freed.
        const std::lock_guard lock(m_mutex);
        m_abandoned = true;
        m_rows.clear();
        throw;
    }
}

} // namespace tallyro::app
