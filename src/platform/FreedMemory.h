#pragma once

namespace tallyro::platform {

// Hands the heap's free pages back to the system. The allocator keeps what a large list
// freed, so without this a day of a million changes, once replaced, would leave the process
// as large as when it was shown.
void returnFreedMemory();

} // namespace tallyro::platform
