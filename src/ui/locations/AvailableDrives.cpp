#include "ui/locations/AvailableDrives.h"

#include <QCoroFuture>
#include <QtConcurrent>

namespace tallyro::ui {

QCoro::Task<std::vector<checking::DriveInfo>>
loadAvailableDrives(const platform::Volumes &volumes)
{
    QFuture<std::vector<checking::DriveInfo>> drives =
        QtConcurrent::run([&volumes] { return checking::DriveInfo::availableDrives(volumes); });
    co_return co_await drives;
}

} // namespace tallyro::ui
