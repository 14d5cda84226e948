#pragma once

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace tallyro::history {

// The kernel's I/O priority interface, spelled out here: newer <linux/ioprio.h> headers
// define inline functions with a parameter named `class`, which C++ can't compile.
enum class IoClass : int { none = 0, realTime = 1, bestEffort = 2, idle = 3 };

inline constexpr int ioPriorityClassShift = 13;
inline constexpr int ioPriorityOfThread = 1; // IOPRIO_WHO_PROCESS: one thread, by its id

// Sets a thread's I/O class and level (0 is the calling thread); false where refused.
inline bool setIoPriority(pid_t thread, IoClass ioClass, int level = 0)
{
    const int value = (static_cast<int>(ioClass) << ioPriorityClassShift) | level;
    return ::syscall(SYS_ioprio_set, ioPriorityOfThread, thread, value) == 0;
}

// A thread's I/O class, or a negative value where it can't be read.
inline int ioClassOf(pid_t thread)
{
    const long value = ::syscall(SYS_ioprio_get, ioPriorityOfThread, thread);
    return value < 0 ? -1 : static_cast<int>(value >> ioPriorityClassShift);
}

} // namespace tallyro::history
