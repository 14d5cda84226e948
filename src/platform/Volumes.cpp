#include "platform/Volumes.h"

namespace tallyro::platform {

std::vector<Volume> Volumes::mounted() const
{
    return mountedWhere([](const Volume &) { return true; });
}

bool Volumes::askWithinLimit(const QString &, std::function<void()> question) const
{
    question();
    return true;
}

} // namespace tallyro::platform
