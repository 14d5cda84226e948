// Counts every thread the process starts by standing in for pthread_create, which hands each
// call on to the C library's own.
#include "ThreadsStarted.h"

#include <atomic>

#include <dlfcn.h>
#include <pthread.h>

namespace {

std::atomic<long> started{0};

} // namespace

long threadsStarted()
{
    return started.load();
}

extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attributes,
                              void *(*body)(void *), void *argument) noexcept
{
    using Create = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
    static const auto libraryCreate =
        reinterpret_cast<Create>(::dlsym(RTLD_NEXT, "pthread_create"));
    started.fetch_add(1);
    return libraryCreate(thread, attributes, body, argument);
}
