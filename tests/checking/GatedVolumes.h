#pragma once

#include "FakeVolumes.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace tallyro::checking {

// The fake volumes, whose answers wait while the gate is closed, as a slow drive's do; counts
// the questions waiting at once. Copies share the list and the gate, so the copy a look-up
// thread holds sees the test's changes.
class GatedVolumes final : public platform::Volumes {
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool isOpen = true;
        int waiting = 0;
        int mostWaiting = 0;
    };
    std::shared_ptr<Gate> m_gate = std::make_shared<Gate>();

public:
    FakeVolumes fake;

    void close() { setOpen(false); }
    void open() { setOpen(true); }
    int waiting() const
    {
        const std::lock_guard lock(m_gate->mutex);
        return m_gate->waiting;
    }
    int mostWaiting() const
    {
        const std::lock_guard lock(m_gate->mutex);
        return m_gate->mostWaiting;
    }

    std::vector<platform::Volume> mountedWhere(const Candidate &candidate) const override
    {
        pass();
        return fake.mountedWhere(candidate);
    }
    std::optional<platform::Volume> holding(const QString &path) const override
    {
        pass();
        return fake.holding(path);
    }
    std::shared_ptr<const platform::Volumes>
    withAnswerLimit(std::chrono::milliseconds) const override
    {
        return held();
    }
    std::shared_ptr<const platform::Volumes> held() const override
    {
        return std::make_shared<const GatedVolumes>(*this);
    }

private:
    void setOpen(bool isOpen)
    {
        const std::lock_guard lock(m_gate->mutex);
        m_gate->isOpen = isOpen;
        m_gate->opened.notify_all();
    }

    void pass() const
    {
        std::unique_lock lock(m_gate->mutex);
        ++m_gate->waiting;
        m_gate->mostWaiting = std::max(m_gate->mostWaiting, m_gate->waiting);
        m_gate->opened.wait(lock, [this] { return m_gate->isOpen; });
        --m_gate->waiting;
    }
};

} // namespace tallyro::checking
