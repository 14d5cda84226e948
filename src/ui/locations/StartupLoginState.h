#pragma once

#include "app/LoginItemStatus.h"

#include <QString>

#include <optional>

namespace tallyro::ui {

// How the startup section of the startup settings page shows the login item.
struct StartupLoginState {
    bool opensAtLogin = false;
    bool opensAtLoginEnabled = true;
    bool quietStartEnabled = false;
    // Shown in the attention colour under the toggles.
    std::optional<QString> message;

    bool operator==(const StartupLoginState &) const = default;

    // `loginError` is the failure of the user's last change, if it failed.
    static StartupLoginState of(const app::LoginItemStatus &status,
                                const std::optional<QString> &loginError);
};

} // namespace tallyro::ui
