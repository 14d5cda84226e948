#pragma once

namespace tallyro::shell {

// Whether a launch hides its ordinary windows: only a login launch with quiet opening set.
// The windows go only once the tray item is really shown, so that the application is
// never left with no way to reach it.
bool startsQuietly(bool loginLaunch, bool opensQuietlyAtLogin);

// Closes every visible window that could be the main window: ordinary windows and dialogs.
// Tool windows (the mini window), popups and windows that the window manager never sees
// (the tray's own icon on X11) stay.
void closeMainWindows();

} // namespace tallyro::shell
