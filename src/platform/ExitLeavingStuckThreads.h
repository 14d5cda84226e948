#pragma once

namespace tallyro::platform {

// What ending the process does with the work that must still end (ExitDelay).
enum class DelayedWork {
    awaited,
    // As SIGKILL leaves it: the end was asked for again.
    leftUndone,
};

// Ends the process without waiting for its threads. The caller gives up the history lock
// and the rendezvous socket first: closing a file on a file system that stopped answering
// waits for it, and the kernel lets go of a descriptor's lock only once the call that closed
// it returns. Then the work that must still end (ExitDelay) is waited for, and every
// descriptor above the standard streams is closed, which drops SQLite's own locks. A thread
// stuck inside a file system that stopped answering can't be ended, not even by the kernel,
// and keeps the process alive for as long as it waits. While such work remains, a second
// request to end (leftUndone, or SIGTERM from here on) ends it at once instead, as SIGKILL
// does: the work is left undone and the descriptors open.
[[noreturn]] void exitLeavingStuckThreads(int status,
                                          DelayedWork delayedWork = DelayedWork::awaited);

} // namespace tallyro::platform
