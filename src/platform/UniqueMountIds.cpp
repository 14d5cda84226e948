#include "platform/UniqueMountIds.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#include <sys/syscall.h>
#include <unistd.h>

namespace tallyro::platform {

namespace {

// Older headers name neither call nor their structures; the numbers are the same on every
// architecture.
#ifdef SYS_statmount
constexpr long statmountCall = SYS_statmount;
constexpr long listmountCall = SYS_listmount;
#else
constexpr long statmountCall = 457;
constexpr long listmountCall = 458;
#endif

// The request both calls take, in its first size.
struct MountIdRequest {
    std::uint32_t size = sizeof(MountIdRequest);
    std::uint32_t spare = 0;
    std::uint64_t mountId = 0;
    std::uint64_t parameter = 0;
};
static_assert(sizeof(MountIdRequest) == 24);

// The fixed part of statmount's answer, as far as it is read.
struct MountStatus {
    std::uint32_t size;
    std::uint32_t options;
    std::uint64_t mask;
    std::uint32_t deviceMajor;
    std::uint32_t deviceMinor;
    std::uint64_t magic;
    std::uint32_t superblockFlags;
    std::uint32_t fileSystemType;
    std::uint64_t uniqueId;
    std::uint64_t uniqueParentId;
    std::uint32_t mountId;
    std::uint32_t parentId;
};

constexpr std::uint64_t rootMount = ~std::uint64_t(0);
constexpr std::uint64_t superblockBasics = 0x1;
constexpr std::uint64_t mountBasics = 0x2;

// Whether the kernel may list mounts: false for good once it said it has no such call.
std::atomic<bool> &mayList()
{
    static std::atomic<bool> may = true;
    return may;
}

// The unique numbers of the mounts, in the kernel's order; none where it lists none.
std::vector<std::uint64_t> listedIds()
{
    std::vector<std::uint64_t> ids;
    std::array<std::uint64_t, 512> page{};
    MountIdRequest request;
    request.mountId = rootMount;
    for (;;) {
        const long count = ::syscall(listmountCall, &request, page.data(), page.size(), 0);
        if (count < 0) {
            if (errno == ENOSYS)
                mayList() = false;
            return {};
        }
        ids.insert(ids.end(), page.begin(), page.begin() + count);
        if (std::size_t(count) < page.size())
            return ids;
        // The next page follows the last number listed.
        request.parameter = ids.back();
    }
}

} // namespace

UniqueMountIds UniqueMountIds::listed()
{
    UniqueMountIds listed;
    if (!mayList() || qEnvironmentVariableIsSet(refusingVariable))
        return listed;
    // Room for the fixed part and the reserve after it; no text is asked.
    std::array<char, 4096> answer{};
    for (const std::uint64_t id : listedIds()) {
        MountIdRequest request;
        request.mountId = id;
        request.parameter = superblockBasics | mountBasics;
        // A mount gone since it was listed is left out.
        if (::syscall(statmountCall, &request, answer.data(), answer.size(), 0) != 0)
            continue;
        MountStatus status{};
        std::memcpy(&status, answer.data(), sizeof status);
        if ((status.mask & (superblockBasics | mountBasics)) != (superblockBasics | mountBasics))
            continue;
        listed.m_listed.push_back({status.uniqueId, status.mountId, status.parentId,
                                   status.deviceMajor, status.deviceMinor});
    }
    // Looked up by mountinfo's number.
    std::ranges::sort(listed.m_listed, {}, &Listed::mountId);
    return listed;
}

void UniqueMountIds::giveTo(std::vector<MountEntry> &entries) const
{
    for (MountEntry &entry : entries) {
        // A number freed and handed out again while the mounts were listed is listed twice.
        const auto withNumber =
            std::ranges::equal_range(m_listed, std::uint32_t(entry.mountId), {}, &Listed::mountId);
        const auto found = std::ranges::find_if(withNumber, [&entry](const Listed &listed) {
            return listed.parentId == std::uint32_t(entry.parentId)
                && listed.deviceMajor == entry.deviceMajor
                && listed.deviceMinor == entry.deviceMinor;
        });
        entry.uniqueId =
            found == withNumber.end() ? std::nullopt : std::optional(found->uniqueId);
    }
}

} // namespace tallyro::platform
