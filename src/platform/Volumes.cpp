#include "platform/Volumes.h"

namespace tallyro::platform {

std::vector<Volume> Volumes::mounted() const
{
    return mountedWhere([](const Volume &) { return true; });
}

std::vector<std::optional<RealPath>> Volumes::realPaths(const std::vector<QString> &paths) const
{
    // Paths lead where they lead on this machine, whatever volumes a list of its own names.
    return system().realPaths(paths);
}

bool Volumes::askWithinLimit(const QString &, std::function<void()> question) const
{
    question();
    return true;
}

std::shared_ptr<const MountPicture> Volumes::picture() const
{
    return freshPicture();
}

std::shared_ptr<const MountPicture> Volumes::freshPicture() const
{
    return MountPicture::taken();
}

std::shared_ptr<const Volumes> Volumes::withPicture(std::shared_ptr<const MountPicture>) const
{
    return held();
}

std::shared_ptr<const Volumes> Volumes::withFreshPicture() const
{
    return withPicture(freshPicture());
}

} // namespace tallyro::platform
