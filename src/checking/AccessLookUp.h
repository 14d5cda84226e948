#pragma once

#include "checking/AccessState.h"
#include "history/LocationRecord.h"
#include "platform/Volumes.h"

#include <QFuture>
#include <QPromise>

#include <memory>
#include <mutex>
#include <optional>

namespace tallyro::checking {

// A location's access decided on a thread apart (see accessState), so that the thread
// that waits for it goes on taking calls while a slow drive is waited for. The wait can be
// given up at once; the decision then ends alone.
class AccessLookUp {
public:
    // Starts deciding, from the volumes' picture alone where `onlyGivenPicture` (see
    // accessState). The volumes are held until the decision ends.
    AccessLookUp(history::LocationRecord record,
                 std::shared_ptr<const platform::Volumes> volumes,
                 bool onlyGivenPicture = false);

    // The access, or accessState's error; absent once given up.
    QFuture<std::optional<AccessState>> result() const { return m_state->promise.future(); }
    void giveUp();
    // Given up before the decision came.
    bool wasGivenUp() const;

private:
    struct State {
        std::mutex mutex;
        bool settled = false;
        bool givenUp = false;
        QPromise<std::optional<AccessState>> promise;

        // The first outcome counts; the other is dropped.
        void settle(std::optional<AccessState> access, std::exception_ptr error,
                    bool isGivingUp = false);
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace tallyro::checking
