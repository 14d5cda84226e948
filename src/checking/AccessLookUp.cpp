/*
 * Decides a location's access on a separate thread and hands the outcome through a promise in
 * shared state. Whichever comes first, the decision's result, its exception or a give-up, settles
 * the promise; later outcomes are dropped.
 */
#include "checking/AccessLookUp.h"

#include "checking/DecisionThreads.h"
#include "checking/LocationAccess.h"

namespace tallyro::checking {

AccessLookUp::AccessLookUp(history::LocationRecord record,
                           std::shared_ptr<const platform::Volumes> volumes,
                           bool onlyGivenPicture)
{
    // Started before the thread runs, so the future reports running from construction.
    m_state->promise.start();
    auto decide = [state = m_state, record = std::move(record), volumes = std::move(volumes),
                   onlyGivenPicture] {
        try {
            state->settle(accessState(record, *volumes, onlyGivenPicture), nullptr);
        } catch (...) {
            state->settle(std::nullopt, std::current_exception());
        }
    };
    // Not waited for: a decision given up on must not hold up whoever gave it up.
    DecisionThreads::run(std::move(decide));
}

void AccessLookUp::giveUp()
{
    m_state->settle(std::nullopt, nullptr, true);
}

bool AccessLookUp::wasGivenUp() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->givenUp;
}

void AccessLookUp::State::settle(std::optional<AccessState> access, std::exception_ptr error,
                                 bool isGivingUp)
{
    const std::lock_guard lock(mutex);
    // A second outcome stops here: a decision ending after giveUp leaves the future's empty
    // result.
    if (settled)
        return;
    settled = true;
    givenUp = isGivingUp;
    if (error)
        promise.setException(error);
    else
        promise.addResult(std::move(access));
    promise.finish();
}

} // namespace tallyro::checking
