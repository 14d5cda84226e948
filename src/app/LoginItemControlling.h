#pragma once

#include "app/LoginItemStatus.h"

namespace tallyro::app {

// The open-at-login control the model talks to. Used on the GUI thread only.
class LoginItemControlling {
public:
    virtual ~LoginItemControlling() = default;

    // Asked afresh on every call.
    virtual LoginItemStatus status() const = 0;
    // Registers (true) or unregisters (false) the login launch; throws on failure.
    virtual void setEnabled(bool enabled) = 0;
};

} // namespace tallyro::app
