#pragma once

#include <sys/types.h>

#include <optional>

namespace tallyro::platform {

// The user id of the process at the other end of a connected local socket, as the kernel
// recorded it when that end connected or listened; none when it cannot be read.
std::optional<uid_t> peerUserId(int socketDescriptor);

// Whether the other end of a local socket runs as this process's own user.
bool peerIsThisUser(int socketDescriptor);

} // namespace tallyro::platform
