#pragma once

namespace tallyro::ui {

// Readies everything the program adds to Qt's own service of assistive technology on the
// accessibility bus: its answers to requests Qt 6.4 gets wrong, the interfaces of the views Qt
// tells wrong and the events it mends. Call once at start, before the first window shows;
// later calls change nothing.
void serveAssistiveTechnology();

} // namespace tallyro::ui
