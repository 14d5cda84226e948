#include "StallingFuseMount.h"

#include "FuseConnection.h"
#include "FuseReply.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fuse.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyro::checking {
namespace {

constexpr std::uint64_t topNode = FUSE_ROOT_ID;
constexpr std::uint64_t fileNode = 2;
constexpr std::uint64_t stuckNode = 3;

fuse_attr attributesOf(std::uint64_t node)
{
    fuse_attr attributes{};
    attributes.ino = node;
    attributes.nlink = node == fileNode ? 1 : 2;
    attributes.mode = node == fileNode ? S_IFREG | 0644 : S_IFDIR | 0755;
    attributes.size = node == fileNode ? 100 : 0;
    attributes.blocks = node == fileNode ? 8 : 0;
    attributes.blksize = 4096;
    return attributes;
}

// The top folder's entries from `offset` on, as READDIR gives them.
std::string topEntries(std::uint64_t offset, std::size_t size)
{
    const struct {
        std::uint64_t node;
        std::string_view name;
        std::uint32_t type;
    } entries[] = {{fileNode, "a.txt", DT_REG}, {stuckNode, "stuck", DT_DIR}};
    std::string listing;
    for (std::uint64_t index = offset; index < std::size(entries); ++index) {
        const auto &entry = entries[index];
        std::string record(FUSE_DIRENT_ALIGN(FUSE_NAME_OFFSET + entry.name.size()), '\0');
        const fuse_dirent header{entry.node, index + 1,
                                 static_cast<std::uint32_t>(entry.name.size()), entry.type};
        std::memcpy(record.data(), &header, FUSE_NAME_OFFSET);
        std::memcpy(record.data() + FUSE_NAME_OFFSET, entry.name.data(), entry.name.size());
        if (listing.size() + record.size() > size)
            break;
        listing += record;
    }
    return listing;
}

} // namespace

StallingFuseMount::StallingFuseMount(QString mountPoint) : mountPoint(std::move(mountPoint)) {}

StallingFuseMount::~StallingFuseMount()
{
    if (m_answering.joinable()) {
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

QString StallingFuseMount::mount()
{
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        return QStringLiteral("can't make the wake-up pipe");
    const QString refused = mountFuseConnection(mountPoint, QStringLiteral("tallyrostalling"), m_device);
    if (!refused.isEmpty())
        return refused;
    m_mounted = true;
    m_answering = std::thread([this] { answer(); });
    return {};
}

void StallingFuseMount::answer()
{
    std::vector<char> buffer(FUSE_MIN_READ_BUFFER + 128 * 1024);
    for (;;) {
        pollfd waits[] = {{m_device, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0 && errno != EINTR)
            return;
        if (waits[1].revents != 0)
            return;
        const ssize_t length = ::read(m_device, buffer.data(), buffer.size());
        if (length < 0 && (errno == EINTR || errno == EAGAIN || errno == ENOENT))
            continue;
        if (length < static_cast<ssize_t>(sizeof(fuse_in_header)))
            return; // unmounted
        fuse_in_header request{};
        std::memcpy(&request, buffer.data(), sizeof request);
        const char *body = buffer.data() + sizeof request;
        FuseReply reply(m_device, request.unique);
        switch (request.opcode) {
        case FUSE_INIT:
            reply.with(fuseInitAnswer({body, std::size_t(length) - sizeof request}, 4096));
            break;
        case FUSE_LOOKUP: {
            const std::string_view name(body);
            const std::uint64_t node = request.nodeid != topNode ? 0
                : name == "a.txt"                                ? fileNode
                : name == "stuck"                                ? stuckNode
                                                                 : 0;
            if (node == 0) {
                reply.error(ENOENT);
                break;
            }
            fuse_entry_out entry{};
            entry.nodeid = node;
            entry.attr = attributesOf(node);
            reply.with(entry);
            break;
        }
        case FUSE_GETATTR: {
            fuse_attr_out attributes{};
            attributes.attr = attributesOf(request.nodeid);
            reply.with(attributes);
            break;
        }
        case FUSE_OPENDIR:
            if (request.nodeid == stuckNode) {
                ++m_stuckOpenings;
                break; // never answered
            }
            reply.with(fuse_open_out{});
            break;
        case FUSE_READDIR: {
            fuse_read_in reading{};
            std::memcpy(&reading, body, sizeof reading);
            const std::string listing = request.nodeid == topNode
                ? topEntries(reading.offset, reading.size)
                : std::string();
            reply.send(0, listing);
            break;
        }
        case FUSE_RELEASEDIR:
            reply.send(0, {});
            break;
        case FUSE_STATFS:
            reply.with(fuseStatfsAnswer(1000));
            break;
        case FUSE_FORGET:
        case FUSE_BATCH_FORGET:
        case FUSE_INTERRUPT:
            break; // no reply expected
        default:
            reply.error(ENOSYS);
        }
    }
}

} // namespace tallyro::checking
