#pragma once

namespace tallyro::history {

// Lowers the calling thread, and the threads it starts afterwards, to the lowest
// processor priority that still gets its fair share (nice 19) and to the idle I/O class:
// whatever else runs comes first, yet a busy machine slows the thread down without
// stopping it, as the idle scheduling class would. Where the system refuses, the thread
// goes on at the priority it has. Linux cannot raise a thread's priority again without
// privileges: lower only threads that end with the work.
void lowerToBackgroundPriority();

} // namespace tallyro::history
