#pragma once

#include "checking/DriveInfo.h"

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tallyro::platform {
class Volumes;
}

namespace tallyro::ui {

// The drives that may be offered, read on a worker thread: reading them may block on a hung
// mount. A page reads them again whenever they may have changed, so reads can overlap; only
// the latest one started answers, and a slow read never brings back a drive that a later one
// found gone.
class AvailableDrives {
public:
    // Absent when a later read began meanwhile. Neither `volumes` nor this object need
    // outlive the task.
    QCoro::Task<std::optional<std::vector<checking::DriveInfo>>>
    load(const platform::Volumes &volumes);

private:
    std::shared_ptr<std::uint64_t> m_latest = std::make_shared<std::uint64_t>(0);
};

} // namespace tallyro::ui
