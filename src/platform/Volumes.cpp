#include "platform/Volumes.h"

namespace tallyro::platform {

std::vector<Volume> Volumes::mounted() const
{
    return mountedWhere([](const Volume &) { return true; });
}

std::vector<QString> Volumes::mountPoints() const
{
    std::vector<QString> points;
    for (const Volume &volume : mounted())
        points.push_back(volume.mountPath);
    return points;
}

bool Volumes::askWithinLimit(const QString &, std::function<void()> question) const
{
    question();
    return true;
}

} // namespace tallyro::platform
