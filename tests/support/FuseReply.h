#pragma once

#include <linux/fuse.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace tallyro {

// One answer of a test's FUSE daemon to the request `unique`: the header, then the payload.
class FuseReply {
public:
    FuseReply(int device, std::uint64_t unique) : m_device(device), m_unique(unique) {}

    void error(int number) { send(-number, {}); }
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

} // namespace tallyro
