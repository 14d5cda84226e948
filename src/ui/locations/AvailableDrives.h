#pragma once

#include "checking/DriveInfo.h"

#include <QCoroTask>

#include <vector>

namespace tallyro::platform {
class Volumes;
}

namespace tallyro::ui {

// The drives that may be offered, read on a worker thread: reading them may block on a hung
// mount. `volumes` must outlive the task.
QCoro::Task<std::vector<checking::DriveInfo>>
loadAvailableDrives(const platform::Volumes &volumes);

} // namespace tallyro::ui
