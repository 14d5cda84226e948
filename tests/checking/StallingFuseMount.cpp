/*
 * Serves a fixed three-node tree over a FUSE session: the root, a 100-byte regular file and a
 * folder whose OPENDIR never gets a reply. Each request the session receives goes to answer, which
 * builds its reply from the node id and body alone. attributesOf supplies attributes and
 * topEntries the root's listing. The count of stuck openings is the only state kept across
 * requests, and in the everything mode it silences every request after the first stuck opening.
 */
#include "StallingFuseMount.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <dirent.h>
#include <sys/stat.h>

namespace tallyro::checking {
namespace {

// Lookups use 0 to mean "no such entry", a value none of these node ids takes.
constexpr std::uint64_t topNode = FUSE_ROOT_ID;
constexpr std::uint64_t fileNode = 2;
constexpr std::uint64_t stuckNode = 3;

fuse_attr attributesOf(std::uint64_t node)
{
    fuse_attr attributes{};
    attributes.ino = node;
    // Any id other than the file, including one the tree never handed out, is described as a
    // directory with two links.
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
    return fuseFolderListing({{fileNode, "a.txt", DT_REG}, {stuckNode, "stuck", DT_DIR}}, offset,
                             size);
}

} // namespace

StallingFuseMount::StallingFuseMount(QString mountPoint, Silence silence)
    : mountPoint(mountPoint),
      m_silence(silence),
      m_session(std::move(mountPoint), QStringLiteral("tallyrostalling"),
                [this](const fuse_in_header &request, std::string_view body, FuseReply &reply) {
                    answer(request, body, reply);
                })
{
}

void StallingFuseMount::answer(const fuse_in_header &request, std::string_view body,
                               FuseReply &reply)
{
    // Returning without touching reply leaves the request pending, so once a stuck opening is
    // counted every later request waits until the connection is aborted, RELEASEDIR and STATFS
    // included.
    if (m_silence == Silence::everything && m_stuckOpenings > 0)
        return; // never answered
    switch (request.opcode) {
    case FUSE_LOOKUP: {
        // The LOOKUP body is read as a NUL-terminated name, and only the root's two children
        // resolve, so any lookup under "stuck" or "a.txt" gets ENOENT.
        const std::string_view name(body.data());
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
            // Counted before the request is dropped, so stuckOpenings reports each opening the
            // kernel sent although none is answered.
            ++m_stuckOpenings;
            break; // never answered
        }
        reply.with(fuse_open_out{});
        break;
    case FUSE_READDIR: {
        fuse_read_in reading{};
        // The request's offset and size choose the slice of the root's listing to return, and any
        // other folder gets an empty listing, which ends its reading.
        std::memcpy(&reading, body.data(), sizeof reading);
        const std::string listing = request.nodeid == topNode
            ? topEntries(reading.offset, reading.size)
            : std::string();
        reply.send(0, listing);
        break;
    }
    case FUSE_RELEASEDIR:
        reply.done();
        break;
    case FUSE_STATFS:
        reply.with(fuseStatfsAnswer(1000));
        break;
    default:
        reply.error(ENOSYS);
    }
}

} // namespace tallyro::checking
