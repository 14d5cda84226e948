#include "history/BackgroundPriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tallyro::history {

namespace {

// From the kernel's ioprio header, which newer kernels made unusable from C++ (a parameter
// named "class").
constexpr int ioprioWhoProcess = 1;
constexpr int ioprioClassIdle = 3;
constexpr int ioprioClassShift = 13;

} // namespace

void lowerToBackgroundPriority()
{
    constexpr int lowestNiceness = 19;
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), lowestNiceness);
    ::syscall(SYS_ioprio_set, ioprioWhoProcess, 0, ioprioClassIdle << ioprioClassShift);
}

} // namespace tallyro::history
