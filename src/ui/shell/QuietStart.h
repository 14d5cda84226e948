#pragma once

namespace tallyro::shell {

// Whether a launch closes its ordinary windows at once: only a login launch with quiet
// opening set, and only while the tray item is really shown; without it the application
// would be left with no window at all.
bool startsQuietly(bool loginLaunch, bool opensQuietlyAtLogin, bool trayItemShown);

// Closes every visible top-level window that is not a tool window (the mini window stays).
void closeMainWindows();

} // namespace tallyro::shell
