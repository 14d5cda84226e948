#include "history/BackgroundPriority.h"

#include "history/IoPriority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace tallyro::history {

void lowerToBackgroundPriority()
{
    constexpr int lowestNiceness = 19;
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), lowestNiceness);
    setIoPriority(0, IoClass::idle);
}

} // namespace tallyro::history
