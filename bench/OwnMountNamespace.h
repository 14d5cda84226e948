#pragma once

#include <sched.h>
#include <sys/mount.h>

// Gives the process a mount namespace of its own, so the mounts it makes are nobody else's.
// Done while the process has one thread: a thread made before keeps the machine's mounts.
inline bool ownMountNamespace()
{
    return ::unshare(CLONE_NEWNS) == 0
        && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}
