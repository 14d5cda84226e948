#pragma once

#include "app/LoginItemControlling.h"

namespace tallyro::app {

// The control used when tracking is off: it says the feature isn't there and ignores requests.
class UnavailableLoginItem final : public LoginItemControlling {
public:
    LoginItemStatus status() const override;
    void setEnabled(bool enabled) override;
};

} // namespace tallyro::app
