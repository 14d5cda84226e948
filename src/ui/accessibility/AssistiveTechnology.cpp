#include "ui/accessibility/AssistiveTechnology.h"

#include "ui/accessibility/AtSpiRequestGuard.h"
#include "ui/accessibility/AtSpiStatusWatcher.h"
#include "ui/accessibility/ItemViewRowEvents.h"

namespace tallyro::ui {

void serveAssistiveTechnology()
{
    // First: Qt makes its bridge to the accessibility bus when next asked whether it is on.
    AtSpiStatusWatcher::start();
    ItemViewRowEvents::install();
    guardAtSpiRequests();
}

} // namespace tallyro::ui
