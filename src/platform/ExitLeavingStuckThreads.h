#pragma once

namespace tallyro::platform {

// Ends the process at once without waiting for its threads, and first gives up everything
// another process may need: every descriptor above the standard streams is closed, which
// drops the history lock, the rendezvous socket and SQLite's own locks. A thread stuck
// inside a file system that stopped answering can't be ended, not even by the kernel, and
// keeps the process's descriptors (and with them its locks) open for as long as it waits.
[[noreturn]] void exitLeavingStuckThreads(int status);

} // namespace tallyro::platform
