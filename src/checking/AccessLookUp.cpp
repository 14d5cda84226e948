#include "checking/AccessLookUp.h"

#include "checking/LocationAccess.h"

#include <pthread.h>

#include <system_error>
#include <thread>

namespace tallyro::checking {

AccessLookUp::AccessLookUp(history::LocationRecord record,
                           std::shared_ptr<const platform::Volumes> volumes)
{
    m_state->promise.start();
    auto decide = [state = m_state, record = std::move(record), volumes = std::move(volumes)] {
        try {
            state->settle(accessState(record, *volumes), nullptr);
        } catch (...) {
            state->settle(std::nullopt, std::current_exception());
        }
    };
    try {
        // Detached: a decision given up on must not hold up whoever gave it up.
        std::thread([decide] {
            ::pthread_setname_np(::pthread_self(), "Tallyro.access");
            decide();
        }).detach();
    } catch (const std::system_error &) {
        decide();
    }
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
