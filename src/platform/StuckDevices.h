#pragma once

#include <cstdint>

namespace tallyro::platform {

// The devices whose file systems hold a thread that was given up on while inside a call (a
// walk's, on a drive that stopped answering). Until that thread comes back, whoever would ask
// such a file system knows at once that it does not answer.
class StuckDevices {
public:
    // Keeps its device marked until it goes.
    class Mark {
    public:
        explicit Mark(std::uint64_t device);
        ~Mark();
        Mark(const Mark &) = delete;
        Mark &operator=(const Mark &) = delete;

    private:
        std::uint64_t m_device;
    };

    static bool contains(std::uint64_t device);
};

} // namespace tallyro::platform
