#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include <linux/fuse.h>
#include <unistd.h>

namespace tallyro {

// One answer to a request read from a FUSE connection: the header, then the payload.
class FuseReply {
public:
    FuseReply(int device, std::uint64_t unique) : m_device(device), m_unique(unique) {}

    void error(int number) { send(-number, {}); }
    void done() { send(0, {}); }
    template<typename Payload>
    void with(const Payload &payload)
    {
        send(0, {reinterpret_cast<const char *>(&payload), sizeof payload});
    }
    void send(int error, std::string_view payload)
    {
        std::vector<char> message(sizeof(fuse_out_header) + payload.size());
        const fuse_out_header header{static_cast<std::uint32_t>(message.size()), error,
                                     m_unique};
        std::memcpy(message.data(), &header, sizeof header);
        std::copy(payload.begin(), payload.end(), message.begin() + sizeof header);
        [[maybe_unused]] const ssize_t written =
            ::write(m_device, message.data(), message.size());
    }

private:
    int m_device;
    std::uint64_t m_unique;
};

// The answer to FUSE_INIT, whose body is `offer`: the version both sides know, no optional
// feature, and writes of up to `maxWrite` bytes.
inline fuse_init_out fuseInitAnswer(std::string_view offer, std::uint32_t maxWrite)
{
    fuse_init_in offered{};
    std::memcpy(&offered, offer.data(), std::min(sizeof offered, offer.size()));
    fuse_init_out init{};
    init.major = FUSE_KERNEL_VERSION;
    init.minor = std::min<std::uint32_t>(offered.minor, FUSE_KERNEL_MINOR_VERSION);
    init.max_readahead = offered.max_readahead;
    init.max_write = maxWrite;
    return init;
}

// The answer to FUSE_STATFS: a file system of `blocks` blocks of 4 KiB, half of them free.
inline fuse_statfs_out fuseStatfsAnswer(std::uint64_t blocks)
{
    fuse_statfs_out status{};
    status.st.blocks = blocks;
    status.st.bfree = blocks / 2;
    status.st.bavail = blocks / 2;
    status.st.bsize = 4096;
    status.st.frsize = 4096;
    status.st.namelen = 255;
    return status;
}

} // namespace tallyro
