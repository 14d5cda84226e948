#pragma once

#include <unistd.h>

namespace tallyro::platform {

// Owns an open file descriptor and closes it when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) noexcept : m_descriptor(descriptor) {}
    ~FileDescriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const noexcept { return m_descriptor; }
    // Hands the descriptor to a new owner.
    void release() noexcept { m_descriptor = -1; }

private:
    int m_descriptor;
};

} // namespace tallyro::platform
