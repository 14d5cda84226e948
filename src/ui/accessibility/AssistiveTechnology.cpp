#include "ui/accessibility/AssistiveTechnology.h"

#include "ui/accessibility/AtSpiRequestGuard.h"
#include "ui/accessibility/ItemViewRowEvents.h"

namespace tallyro::ui {

void serveAssistiveTechnology()
{
    ItemViewRowEvents::install();
    guardAtSpiRequests();
}

} // namespace tallyro::ui
