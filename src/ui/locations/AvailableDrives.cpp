#include "ui/locations/AvailableDrives.h"

#include <QCoroFuture>
#include <QtConcurrent>

namespace tallyro::ui {

QCoro::Task<std::optional<std::vector<checking::DriveInfo>>>
AvailableDrives::load(const platform::Volumes &volumes)
{
    // Held by value: the page that owns this may go while the read runs.
    const std::shared_ptr<std::uint64_t> latest = m_latest;
    const std::uint64_t read = ++*latest;
    QFuture<std::vector<checking::DriveInfo>> drives =
        QtConcurrent::run([volumes = volumes.held()] {
            return checking::DriveInfo::availableDrives(*volumes);
        });
    std::vector<checking::DriveInfo> found = co_await drives;
    if (*latest != read)
        co_return std::nullopt;
    co_return found;
}

} // namespace tallyro::ui
