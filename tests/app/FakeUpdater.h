#pragma once

#include "app/Updater.h"

#include <memory>

namespace tallyro::app {

// What a test sees of a fake updater; it stays readable after the updater is gone.
struct FakeUpdaterState {
    bool canCheck = false;
    bool automatically = false;
    // Counts every call to setAutomaticallyChecksForUpdates, including ones that write the value
    // already held, so a test can tell a write from none.
    int automaticallyWrites = 0;
    int checks = 0;
    std::function<void()> canCheckChanged;
    Updater::RelaunchQuestion relaunchQuestion;
};

// An update framework's updater, driven by the test.
class FakeUpdater final : public Updater {
public:
    explicit FakeUpdater(std::shared_ptr<FakeUpdaterState> state) : m_state(std::move(state)) {}

    bool canCheckForUpdates() const override { return m_state->canCheck; }
    void observeCanCheckForUpdates(std::function<void()> changed) override
    {
        m_state->canCheckChanged = std::move(changed);
    }
    bool automaticallyChecksForUpdates() const override { return m_state->automatically; }
    void setAutomaticallyChecksForUpdates(bool automatically) override
    {
        m_state->automatically = automatically;
        ++m_state->automaticallyWrites;
    }
    std::optional<QDateTime> lastUpdateCheckDate() const override { return std::nullopt; }
    void checkForUpdates() override { ++m_state->checks; }
    void setRelaunchQuestion(RelaunchQuestion question) override
    {
        m_state->relaunchQuestion = std::move(question);
    }

    static UpdaterFactory factory(std::shared_ptr<FakeUpdaterState> state)
    {
        return [state](const QString &, const QString &) {
            return std::make_unique<FakeUpdater>(state);
        };
    }

private:
    std::shared_ptr<FakeUpdaterState> m_state;
};

} // namespace tallyro::app
