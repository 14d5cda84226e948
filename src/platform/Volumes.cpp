#include "platform/Volumes.h"

namespace tallyro::platform {

std::vector<Volume> Volumes::mounted() const
{
    return mountedWhere([](const Volume &) { return true; });
}

} // namespace tallyro::platform
