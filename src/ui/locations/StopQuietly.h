#pragma once

#include "history/LocationID.h"

#include <QCoroTask>
#include <QPointer>

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

// Stops checking a location and refreshes the pages; a failure is dropped, since the page
// that asked shows whatever the next reload of the records shows.
QCoro::Task<> stopQuietly(QPointer<app::AppModel> model, history::LocationID id);

} // namespace tallyro::ui
