#pragma once

namespace tallyro::ui {

// Readies everything the program adds to Qt's own service of assistive technology on the
// accessibility bus: its answers to requests Qt 6.4 gets wrong, the interfaces of the views Qt
// tells wrong, the events it mends, and a bridge that follows assistive technology started or
// stopped at any time. Call once at start, before anything asks whether accessibility is
// active; later calls change nothing.
void serveAssistiveTechnology();

} // namespace tallyro::ui
