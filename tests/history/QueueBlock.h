#pragma once

#include "history/DatabaseQueue.h"

#include <QSemaphore>

#include <memory>

namespace tallyro::history {

// Holds a database queue busy until released, so that work queued behind it waits however
// fast the machine is.
class QueueBlock {
public:
    explicit QueueBlock(DatabaseQueue &queue)
    {
        queue.perform([gate = m_gate](SQLiteConnection &) { gate->acquire(); });
    }
    ~QueueBlock() { release(); }
    QueueBlock(const QueueBlock &) = delete;
    QueueBlock &operator=(const QueueBlock &) = delete;

    void release()
    {
        if (!m_released)
            m_gate->release();
        m_released = true;
    }

private:
    std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>();
    bool m_released = false;
};

} // namespace tallyro::history
