#include "ImageShare.h"

#include "FuseConnection.h"
#include "FuseReply.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/fuse.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyro::checking {
namespace {

constexpr std::uint64_t topNode = FUSE_ROOT_ID;
constexpr std::uint64_t imageNode = 2;
constexpr std::uint32_t largestWrite = 4096;

fuse_attr attributesOf(std::uint64_t node, int served)
{
    fuse_attr attributes{};
    attributes.ino = node;
    attributes.blksize = 4096;
    if (node != imageNode) {
        attributes.mode = S_IFDIR | 0755;
        attributes.nlink = 2;
        return attributes;
    }
    struct stat status {};
    ::fstat(served, &status);
    attributes.mode = S_IFREG | 0644;
    attributes.nlink = 1;
    attributes.size = std::uint64_t(status.st_size);
    attributes.blocks = std::uint64_t(status.st_blocks);
    return attributes;
}

} // namespace

ImageShare::ImageShare(QString mountPoint, QString servedFile)
    : mountPoint(std::move(mountPoint)), m_servedFile(std::move(servedFile))
{
}

ImageShare::~ImageShare()
{
    if (m_serving.joinable()) {
        m_holding = false;
        m_stopping = true;
        wake();
        m_serving.join();
    }
    if (m_mounted)
        ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
    // The last descriptor of the connection ends it, and every call still waiting on it.
    for (const int descriptor : {m_device, m_wake, m_served}) {
        if (descriptor >= 0)
            ::close(descriptor);
    }
}

QString ImageShare::mount()
{
    m_served =
        ::open(QFile::encodeName(m_servedFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    m_wake = ::eventfd(0, EFD_CLOEXEC);
    if (m_served < 0 || m_wake < 0)
        return QStringLiteral("can't open the served file");
    const QString refused =
        mountFuseConnection(mountPoint, QStringLiteral("tallyroimage"), m_device);
    if (!refused.isEmpty())
        return refused;
    m_mounted = true;
    m_serving = std::thread([this] { serve(); });
    return {};
}

void ImageShare::hold()
{
    m_holding = true;
}

void ImageShare::release()
{
    m_holding = false;
    wake();
}

void ImageShare::wake()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
}

void ImageShare::serve()
{
    std::vector<char> buffer(FUSE_MIN_READ_BUFFER + largestWrite);
    std::vector<std::string> held;
    for (;;) {
        if (!m_holding) {
            for (const std::string &request : held)
                answer(request.data(), request.size());
            held.clear();
        }
        if (m_stopping)
            return;
        pollfd waits[] = {{m_device, POLLIN, 0}, {m_wake, POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0 && errno != EINTR)
            return;
        if (waits[1].revents != 0) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t read = ::read(m_wake, &count, sizeof count);
        }
        if (waits[0].revents == 0)
            continue;
        const ssize_t length = ::read(m_device, buffer.data(), buffer.size());
        if (length < 0 && (errno == EINTR || errno == EAGAIN || errno == ENOENT))
            continue;
        if (length < static_cast<ssize_t>(sizeof(fuse_in_header)))
            return; // unmounted
        if (m_holding)
            held.emplace_back(buffer.data(), std::size_t(length));
        else
            answer(buffer.data(), std::size_t(length));
    }
}

void ImageShare::answer(const char *message, std::size_t length)
{
    fuse_in_header request{};
    std::memcpy(&request, message, sizeof request);
    const char *body = message + sizeof request;
    const std::size_t bodyLength = length - sizeof request;
    FuseReply reply(m_device, request.unique);
    switch (request.opcode) {
    case FUSE_INIT:
        reply.with(fuseInitAnswer({body, bodyLength}, largestWrite));
        break;
    case FUSE_LOOKUP: {
        if (request.nodeid != topNode || std::strcmp(body, "disk.img") != 0) {
            reply.error(ENOENT);
            break;
        }
        fuse_entry_out entry{};
        entry.nodeid = imageNode;
        entry.attr = attributesOf(imageNode, m_served);
        reply.with(entry);
        break;
    }
    case FUSE_GETATTR:
    case FUSE_SETATTR: {
        fuse_attr_out attributes{};
        attributes.attr = attributesOf(request.nodeid, m_served);
        reply.with(attributes);
        break;
    }
    case FUSE_OPEN: {
        // Uncached, so that every read of the image comes here.
        fuse_open_out opened{};
        opened.open_flags = FOPEN_DIRECT_IO;
        reply.with(opened);
        break;
    }
    case FUSE_READ: {
        fuse_read_in reading{};
        std::memcpy(&reading, body, sizeof reading);
        std::string data(reading.size, '\0');
        const ssize_t read = ::pread(m_served, data.data(), data.size(), off_t(reading.offset));
        if (read < 0) {
            reply.error(errno);
            break;
        }
        data.resize(std::size_t(read));
        reply.send(0, data);
        break;
    }
    case FUSE_WRITE: {
        fuse_write_in writing{};
        std::memcpy(&writing, body, sizeof writing);
        const ssize_t written =
            ::pwrite(m_served, body + sizeof writing, writing.size, off_t(writing.offset));
        if (written < 0) {
            reply.error(errno);
            break;
        }
        fuse_write_out out{};
        out.size = std::uint32_t(written);
        reply.with(out);
        break;
    }
    case FUSE_FSYNC:
    case FUSE_FLUSH:
    case FUSE_RELEASE:
        reply.done();
        break;
    case FUSE_STATFS:
        reply.with(fuseStatfsAnswer(1 << 16));
        break;
    case FUSE_FORGET:
    case FUSE_BATCH_FORGET:
    case FUSE_INTERRUPT:
        break; // no reply expected
    default:
        reply.error(ENOSYS);
    }
}

} // namespace tallyro::checking
