#pragma once

#include "ui/activity/DebounceTimer.h"

#include <QTimer>

namespace tallyro::ui {

// The debounce timer on the event loop: a precise single-shot QTimer.
class QtDebounceTimer final : public DebounceTimer {
public:
    QtDebounceTimer();

    void start(std::chrono::milliseconds delay, std::function<void()> fired) override;
    void stop() override;
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_fired;
};

} // namespace tallyro::ui
