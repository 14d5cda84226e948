/*
 * Derives the checked and enabled states of the startup toggles, and the message under them, from
 * the login item's status and the last change's error.
 */
#include "ui/locations/StartupLoginState.h"


#include <QCoreApplication>

namespace tallyro::ui {

StartupLoginState StartupLoginState::of(const app::LoginItemStatus &status,
                                        const std::optional<QString> &loginError)
{
    using Kind = app::LoginItemStatus::Kind;
    const bool on = status.kind == Kind::enabled;
    StartupLoginState state;
    state.opensAtLogin = on;
    // Only an unavailable login item disables the login toggle. Quiet start is enabled only while
    // opening at login is on.
    state.opensAtLoginEnabled = status.kind != Kind::unavailable;
    state.quietStartEnabled = on;
    // The user's own failed change takes precedence. An unavailable item that also has an error
    // shows only the error.
    if (loginError)
        state.message = loginError;
    else if (status.kind == Kind::unavailable)
        state.message = status.message;
    return state;
}

} // namespace tallyro::ui
