#include "FuseShare.h"

#include "FuseConnection.h"
#include "FuseReply.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <linux/fuse.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyro {
namespace {

constexpr std::uint64_t folderNode = FUSE_ROOT_ID;

template<typename Value>
Value leading(std::string_view body)
{
    Value value{};
    std::memcpy(&value, body.data(), std::min(sizeof value, body.size()));
    return value;
}

// The name that follows a request's fixed part.
std::string_view nameAfter(std::string_view body, std::size_t fixedSize)
{
    return std::string_view(body.data() + fixedSize);
}

} // namespace

FuseShare::FuseShare(QString mountPoint) : mountPoint(std::move(mountPoint)) {}

FuseShare::~FuseShare()
{
    if (m_answering.joinable()) {
        {
            const std::lock_guard lock(m_mutex);
            m_ending = true;
        }
        m_changed.notify_all();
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

QString FuseShare::mount()
{
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        return QStringLiteral("can't make the wake-up pipe");
    const QString refused =
        mountFuseConnection(mountPoint, QStringLiteral("tallyroshare"), m_device);
    if (!refused.isEmpty())
        return refused;
    m_mounted = true;
    m_answering = std::thread([this] { answer(); });
    return {};
}

void FuseShare::stopAtNextWrite()
{
    const std::lock_guard lock(m_mutex);
    m_stopAtWrite = true;
}

bool FuseShare::isHoldingAWrite() const
{
    const std::lock_guard lock(m_mutex);
    return m_holding;
}

void FuseShare::answerAgain()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopAtWrite = false;
        m_holding = false;
    }
    m_changed.notify_all();
}

QStringList FuseShare::names() const
{
    const std::lock_guard lock(m_mutex);
    QStringList names;
    for (const auto &[node, file] : m_files)
        names.push_back(QString::fromStdString(file.name));
    return names;
}

std::map<std::uint64_t, FuseShare::File>::iterator FuseShare::named(std::string_view name)
{
    return std::find_if(m_files.begin(), m_files.end(),
                        [name](const auto &entry) { return entry.second.name == name; });
}

void FuseShare::answer()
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
        const std::string_view body(buffer.data() + sizeof request,
                                    std::size_t(length) - sizeof request);
        if (!handle(request.opcode, request.nodeid, request.unique, body))
            return;
    }
}

bool FuseShare::handle(std::uint32_t opcode, std::uint64_t node, std::uint64_t unique,
                       std::string_view body)
{
    FuseReply reply(m_device, unique);
    std::unique_lock lock(m_mutex);
    const auto attributesOf = [this](std::uint64_t of) -> std::optional<fuse_attr> {
        fuse_attr attributes{};
        attributes.ino = of;
        attributes.blksize = 4096;
        if (of == folderNode) {
            attributes.mode = S_IFDIR | 0755;
            attributes.nlink = 2;
            return attributes;
        }
        const auto found = m_files.find(of);
        if (found == m_files.end())
            return std::nullopt;
        attributes.mode = S_IFREG | (found->second.mode & 07777);
        attributes.nlink = 1;
        attributes.size = found->second.size;
        attributes.blocks = (found->second.size + 511) / 512;
        return attributes;
    };
    const auto entryOf = [&](std::uint64_t of) {
        fuse_entry_out entry{};
        entry.nodeid = of;
        entry.attr = *attributesOf(of);
        return entry;
    };
    switch (opcode) {
    case FUSE_INIT:
        reply.with(fuseInitAnswer(body, 128 * 1024));
        break;
    case FUSE_LOOKUP: {
        const auto found = named(nameAfter(body, 0));
        if (node != folderNode || found == m_files.end()) {
            reply.error(ENOENT);
            break;
        }
        reply.with(entryOf(found->first));
        break;
    }
    case FUSE_GETATTR: {
        const std::optional<fuse_attr> attributes = attributesOf(node);
        if (!attributes) {
            reply.error(ENOENT);
            break;
        }
        fuse_attr_out answer{};
        answer.attr = *attributes;
        reply.with(answer);
        break;
    }
    case FUSE_CREATE: {
        const auto creating = leading<fuse_create_in>(body);
        const std::string_view name = nameAfter(body, sizeof creating);
        if (node != folderNode || named(name) != m_files.end()) {
            reply.error(EEXIST);
            break;
        }
        const std::uint64_t created = m_nextNode++;
        m_files[created] = File{std::string(name), 0, creating.mode & ~creating.umask};
        const struct {
            fuse_entry_out entry;
            fuse_open_out open;
        } answer{entryOf(created), {}};
        reply.with(answer);
        break;
    }
    case FUSE_WRITE: {
        if (m_stopAtWrite) {
            m_stopAtWrite = false;
            m_holding = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return !m_holding || m_ending; });
            if (m_ending)
                return false;
        }
        const auto writing = leading<fuse_write_in>(body);
        if (const auto found = m_files.find(node); found != m_files.end())
            found->second.size = std::max(found->second.size, writing.offset + writing.size);
        fuse_write_out written{};
        written.size = writing.size;
        reply.with(written);
        break;
    }
    case FUSE_FLUSH:
    case FUSE_RELEASE:
        reply.done();
        break;
    case FUSE_UNLINK: {
        const auto found = named(nameAfter(body, 0));
        if (node != folderNode || found == m_files.end()) {
            reply.error(ENOENT);
            break;
        }
        m_files.erase(found);
        reply.done();
        break;
    }
    case FUSE_STATFS:
        reply.with(fuseStatfsAnswer(100000));
        break;
    case FUSE_FORGET:
    case FUSE_BATCH_FORGET:
    case FUSE_INTERRUPT:
        break; // no reply expected
    default:
        reply.error(ENOSYS);
    }
    return true;
}

} // namespace tallyro
