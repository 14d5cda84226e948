#include "platform/Volumes.h"

namespace tallyro::platform {

std::vector<Volume> Volumes::mounted() const
{
    return mountedWhere([](const Volume &) { return true; });
}

std::vector<std::optional<RealPath>> Volumes::realPaths(const std::vector<QString> &paths) const
{
    std::vector<std::optional<RealPath>> found;
    for (const QString &path : paths) {
        PathResolution resolution(path);
        while (!resolution.isDone())
            resolution.advance();
        found.push_back(resolution.result());
    }
    return found;
}

bool Volumes::askWithinLimit(const QString &, std::function<void()> question) const
{
    question();
    return true;
}

std::shared_ptr<const Volumes> Volumes::withAnswerLimit(std::chrono::milliseconds) const
{
    return std::shared_ptr<const Volumes>(std::shared_ptr<const Volumes>(), this);
}

} // namespace tallyro::platform
