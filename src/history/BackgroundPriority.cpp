#include "history/BackgroundPriority.h"

#include <linux/ioprio.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tallyro::history {

void lowerToBackgroundPriority()
{
    constexpr int lowestNiceness = 19;
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), lowestNiceness);
    ::syscall(SYS_ioprio_set, IOPRIO_WHO_PROCESS, 0, IOPRIO_PRIO_VALUE(IOPRIO_CLASS_IDLE, 0));
}

} // namespace tallyro::history
