/*
 * Mounts a FUSE file system whose daemon thread answers only the init handshake and counts every
 * later request without replying. mount() opens the device through mountFuseConnection, marks the
 * mount as made, creates an eventfd for stopping and starts serve() on its own thread. serve() and
 * the destructor share m_device, m_stop and m_taken. The destructor works in order: it signals the
 * eventfd and joins the thread, detaches the mount, then closes the device, which releases any
 * caller still blocked on an unanswered request.
 */
#include "TakenFuseMount.h"

#include "FuseConnection.h"

#include <QFile>

#include <linux/fuse.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace tallyro {

namespace {

// The kernel refuses reads into a smaller buffer.
constexpr std::size_t requestBufferSize = 1 << 18;
// The opening reply up to max_write: every kernel accepts a reply that short.
constexpr std::size_t shortInitReplySize = 24;

void answerInit(int device, const fuse_in_header &request, const fuse_init_in &init)
{
    struct {
        fuse_out_header header;
        fuse_init_out init;
    } reply{};
    // header.len is both the byte count write sends and the length the kernel checks: the header
    // plus only the first 24 bytes of the zero-initialised init reply.
    reply.header.len = sizeof reply.header + shortInitReplySize;
    reply.header.unique = request.unique;
    reply.init.major = FUSE_KERNEL_VERSION;
    reply.init.minor = init.minor;
    reply.init.max_readahead = init.max_readahead;
    reply.init.max_write = 4096;
    [[maybe_unused]] const ssize_t written = ::write(device, &reply, reply.header.len);
}

} // namespace

TakenFuseMount::TakenFuseMount(QString mountPoint) : mountPoint(std::move(mountPoint)) {}

TakenFuseMount::~TakenFuseMount()
{
    if (m_daemon.joinable()) {
        const std::uint64_t one = 1;
        // Any nonzero count written to the eventfd makes m_stop readable, so serve's poll returns
        // and the loop exits before join.
        [[maybe_unused]] const ssize_t written = ::write(m_stop, &one, sizeof one);
        m_daemon.join();
    }
    if (m_mounted)
        ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
    // The last descriptor of the connection ends it, and every call still waiting on it.
    if (m_device >= 0)
        ::close(m_device);
    if (m_stop >= 0)
        ::close(m_stop);
}

QString TakenFuseMount::mount()
{
    const QString refused = mountFuseConnection(mountPoint, QStringLiteral("tallyrotaken"), m_device);
    if (!refused.isEmpty())
        return refused;
    m_mounted = true;
    m_stop = ::eventfd(0, EFD_CLOEXEC);
    m_daemon = std::thread([this] { serve(); });
    return {};
}

void TakenFuseMount::serve()
{
    std::vector<char> buffer(requestBufferSize);
    for (;;) {
        pollfd waits[] = {{m_device, POLLIN, 0}, {m_stop, POLLIN, 0}};
        // On EINTR both revents stay 0 as initialised, so neither check below fires and the loop
        // polls again.
        if (::poll(waits, 2, -1) < 0 && errno != EINTR)
            return;
        // Stop is checked before the device, so a pending request never delays shutdown.
        if (waits[1].revents != 0)
            return;
        if (waits[0].revents == 0)
            continue;
        const ssize_t length = ::read(m_device, buffer.data(), buffer.size());
        if (length < 0 && errno != EINTR)
            return;
        // Reads shorter than a header, including an interrupted read's -1, are skipped.
        if (length < ssize_t(sizeof(fuse_in_header)))
            continue;
        fuse_in_header request;
        std::memcpy(&request, buffer.data(), sizeof request);
        if (request.opcode == FUSE_INIT) {
            // Older kernels send a shorter opening request; the fields read here lead it.
            fuse_init_in init{};
            std::memcpy(&init, buffer.data() + sizeof request,
                        std::min(std::size_t(length) - sizeof request, sizeof init));
            answerInit(m_device, request, init);
            continue;
        }
        // Every request other than init is counted and never answered, so its caller stays blocked
        // until the device is closed.
        ++m_taken;
    }
}

} // namespace tallyro
