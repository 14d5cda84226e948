/*
 * Returns the heap's free pages to the system through glibc's malloc_trim.
 */
#include "platform/FreedMemory.h"

#include <malloc.h>

namespace tallyro::platform {

void returnFreedMemory()
{
    ::malloc_trim(0);
}

} // namespace tallyro::platform
