/*
 * Serves one file, disk.img, through a FUSE session, whose requests all go to answer. answer first
 * waits while the share is held, then looks up, stats, reads or writes the file opened at
 * construction. The mount's top folder and the image are the only two nodes: other names get
 * ENOENT, and operations not handled get ENOSYS. hold and release set a flag under a mutex, so a
 * held share stalls its daemon until release or the destructor, which releases so that no request
 * stays blocked.
 */
#include "ImageShare.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyro::checking {
namespace {

constexpr std::uint64_t topNode = FUSE_ROOT_ID;
constexpr std::uint64_t imageNode = 2;

// Any node other than the image is reported as a folder. The image's size and blocks come from
// fstat of the served file, so they follow writes made through the share.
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
    : mountPoint(mountPoint),
      m_served(::open(QFile::encodeName(servedFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                      0644)),
      m_session(std::move(mountPoint), QStringLiteral("tallyroimage"),
                [this](const fuse_in_header &request, std::string_view body, FuseReply &reply) {
                    answer(request, body, reply);
                })
{
}

ImageShare::~ImageShare()
{
    release();
}

QString ImageShare::mount()
{
    // A failed open leaves a negative descriptor, reported in place of mounting.
    if (m_served.get() < 0)
        return QStringLiteral("can't open the served file");
    return m_session.mount();
}

void ImageShare::hold()
{
    const std::lock_guard lock(m_mutex);
    m_holding = true;
}

void ImageShare::release()
{
    {
        const std::lock_guard lock(m_mutex);
        m_holding = false;
    }
    m_released.notify_all();
}

void ImageShare::answer(const fuse_in_header &request, std::string_view body, FuseReply &reply)
{
    {
        // Held here, the daemon reads nothing more: later requests wait in the kernel.
        std::unique_lock lock(m_mutex);
        m_released.wait(lock, [this] { return !m_holding; });
    }
    const int served = m_served.get();
    switch (request.opcode) {
    case FUSE_LOOKUP: {
        // The body holds the looked-up name as a null-terminated string.
        if (request.nodeid != topNode || std::strcmp(body.data(), "disk.img") != 0) {
            reply.error(ENOENT);
            break;
        }
        fuse_entry_out entry{};
        entry.nodeid = imageNode;
        entry.attr = attributesOf(imageNode, served);
        reply.with(entry);
        break;
    }
    case FUSE_GETATTR:
    case FUSE_SETATTR: {
        fuse_attr_out attributes{};
        attributes.attr = attributesOf(request.nodeid, served);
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
        std::memcpy(&reading, body.data(), sizeof reading);
        // Near the end of the file pread returns fewer bytes, and the buffer shrinks to that
        // count: asking 4096 bytes where 1000 remain sends 1000.
        std::string data(reading.size, '\0');
        const ssize_t read = ::pread(served, data.data(), data.size(), off_t(reading.offset));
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
        // The data to write follows the fuse_write_in header in the body.
        std::memcpy(&writing, body.data(), sizeof writing);
        const ssize_t written =
            ::pwrite(served, body.data() + sizeof writing, writing.size, off_t(writing.offset));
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
    default:
        reply.error(ENOSYS);
    }
}

} // namespace tallyro::checking
