#include "platform/StuckDevices.h"

#include <mutex>
#include <set>

namespace tallyro::platform {
namespace {

struct Marked {
    std::mutex mutex;
    std::multiset<std::uint64_t> devices;
};

// Never destroyed: a thread left behind may come back while the process exits.
Marked &marked()
{
    static Marked *const devices = new Marked;
    return *devices;
}

} // namespace

StuckDevices::Mark::Mark(std::uint64_t device) : m_device(device)
{
    const std::lock_guard lock(marked().mutex);
    marked().devices.insert(device);
}

StuckDevices::Mark::~Mark()
{
    const std::lock_guard lock(marked().mutex);
    marked().devices.erase(marked().devices.find(m_device));
}

bool StuckDevices::contains(std::uint64_t device)
{
    const std::lock_guard lock(marked().mutex);
    return marked().devices.contains(device);
}

} // namespace tallyro::platform
