#pragma once

#include <functional>

namespace tallyro::shell {

// What the menus, the tray menu and Settings ask of the application around them.
struct ShellActions {
    // Shows the Settings window, or brings it forward.
    std::function<void()> openSettings;
    // Quits through the application's one quit path.
    std::function<void()> quit;
    // Shows the About window, or brings it forward.
    std::function<void()> openAbout;
};

} // namespace tallyro::shell
