/*
 * Reads the user id of a local socket's peer through SO_PEERCRED and compares it with this
 * process's effective user id.
 */
#include "platform/PeerCredentials.h"

#include <sys/socket.h>
#include <unistd.h>

namespace tallyro::platform {

std::optional<uid_t> peerUserId(int socketDescriptor)
{
    ucred credentials {};
    socklen_t length = sizeof credentials;
    // A negative descriptor, a failed call or a short answer gives none.
    if (socketDescriptor < 0
        || ::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

bool peerIsThisUser(int socketDescriptor)
{
    // An absent id never equals a uid, so an unreadable peer is not this user.
    return peerUserId(socketDescriptor) == ::geteuid();
}

} // namespace tallyro::platform
