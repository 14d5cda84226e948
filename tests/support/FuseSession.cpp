/*
 * Serves a FUSE connection on a thread of its own. mount() makes the wake-up pipe, mounts, and
 * only then starts answer(). answer() polls the device and the pipe, reads one request at a time,
 * answers FUSE_INIT itself and skips the requests that take no reply. Every other request goes to
 * the handler. The destructor writes to the pipe so the loop returns, joins the thread, detaches
 * the mount and closes the descriptors. fuseFolderListing builds the records a READDIR answer
 * carries.
 */
#include "FuseSession.h"

#include "FuseConnection.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/mount.h>
#include <unistd.h>

namespace tallyro {

namespace {

// The largest write offered in the INIT answer; the read buffer is sized from it so that a whole
// request fits in one read.
constexpr std::uint32_t maximumWrite = 128 * 1024;

} // namespace

std::string fuseFolderListing(const std::vector<FuseFolderEntry> &entries, std::uint64_t offset,
                              std::size_t size)
{
    std::string listing;
    for (std::uint64_t index = offset; index < entries.size(); ++index) {
        const FuseFolderEntry &entry = entries[index];
        // A record is the header's fixed part plus the name, padded to FUSE_DIRENT_ALIGN; the
        // string's zero fill supplies the padding.
        std::string record(FUSE_DIRENT_ALIGN(FUSE_NAME_OFFSET + entry.name.size()), '\0');
        // The offset stored is index + 1, so a later READDIR with that offset resumes at the next
        // entry: after entries 0 and 1 are sent, the next request starts at index 2.
        const fuse_dirent header{entry.node, index + 1,
                                 static_cast<std::uint32_t>(entry.name.size()), entry.type};
        std::memcpy(record.data(), &header, FUSE_NAME_OFFSET);
        std::memcpy(record.data() + FUSE_NAME_OFFSET, entry.name.data(), entry.name.size());
        // Stops at the first record that doesn't fit, so a listing never exceeds `size`; it comes
        // back empty when no record fits or no entry lies past `offset`.
        if (listing.size() + record.size() > size)
            break;
        listing += record;
    }
    return listing;
}

FuseSession::FuseSession(QString mountPoint, QString name, Handler handler)
    : mountPoint(std::move(mountPoint)), m_name(std::move(name)), m_handler(std::move(handler))
{
}

FuseSession::~FuseSession()
{
    if (m_answering.joinable()) {
        // Wakes the poll in answer() so that the thread returns and can be joined before the mount
        // and descriptors go.
        [[maybe_unused]] const ssize_t written = ::write(m_wake[1], "x", 1);
        m_answering.join();
    }
    if (m_mounted)
        ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
    for (const int descriptor : {m_device, m_wake[0], m_wake[1]}) {
        if (descriptor >= 0)
            ::close(descriptor);
    }
}

QString FuseSession::mount()
{
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        return QStringLiteral("can't make the wake-up pipe");
    const QString refused = mountFuseConnection(mountPoint, m_name, m_device);
    if (!refused.isEmpty())
        return refused;
    m_mounted = true;
    m_answering = std::thread([this] { answer(); });
    return {};
}

void FuseSession::answer()
{
    std::vector<char> buffer(FUSE_MIN_READ_BUFFER + maximumWrite);
    for (;;) {
        pollfd waits[] = {{m_device, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0 && errno != EINTR)
            return;
        if (waits[1].revents != 0)
            return;
        const ssize_t length = ::read(m_device, buffer.data(), buffer.size());
        // These read errors are retried rather than ending the loop; any other failure or a short
        // read ends the thread.
        if (length < 0 && (errno == EINTR || errno == EAGAIN || errno == ENOENT))
            continue;
        if (length < static_cast<ssize_t>(sizeof(fuse_in_header)))
            return; // unmounted
        fuse_in_header request{};
        std::memcpy(&request, buffer.data(), sizeof request);
        const std::string_view body(buffer.data() + sizeof request,
                                    std::size_t(length) - sizeof request);
        FuseReply reply(m_device, request.unique);
        switch (request.opcode) {
        case FUSE_INIT:
            reply.with(fuseInitAnswer(body, maximumWrite));
            break;
        case FUSE_FORGET:
        case FUSE_BATCH_FORGET:
        case FUSE_INTERRUPT:
        case FUSE_DESTROY:
            break; // no reply expected
        default:
            m_handler(request, body, reply);
        }
    }
}

} // namespace tallyro
