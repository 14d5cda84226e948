/*
 * Serves FUSE requests by passing each one to the matching system call on a backing folder. The
 * session hands every request to answer(), which decodes the body by opcode and replies with the
 * result or the errno. Nodes are numbered by backing inode in m_nodes, and m_names maps each node
 * to its name inside the backing folder. Lookups, creates and links add names, and renames rewrite
 * them. The file handles given to the kernel are the backing descriptors themselves, so reads,
 * writes, fsync and release use them directly.
 */
#include "PassthroughFuseMount.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <ranges>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace tallyro::history {

namespace {

// Copies the backing file's status, giving the mount's node number in place of the backing inode.
fuse_attr attributesOf(std::uint64_t node, const struct stat &status)
{
    fuse_attr attributes{};
    attributes.ino = node;
    attributes.size = status.st_size;
    attributes.blocks = status.st_blocks;
    attributes.atime = status.st_atim.tv_sec;
    attributes.mtime = status.st_mtim.tv_sec;
    attributes.ctime = status.st_ctim.tv_sec;
    attributes.atimensec = status.st_atim.tv_nsec;
    attributes.mtimensec = status.st_mtim.tv_nsec;
    attributes.ctimensec = status.st_ctim.tv_nsec;
    attributes.mode = status.st_mode;
    attributes.nlink = status.st_nlink;
    attributes.uid = status.st_uid;
    attributes.gid = status.st_gid;
    attributes.blksize = status.st_blksize;
    return attributes;
}

// Must run straight after the call it reports, while errno still holds that call's failure.
void answerWith(int result, FuseReply &reply)
{
    if (result < 0)
        reply.error(errno);
    else
        reply.done();
}

// Maps setattr time flags onto utimensat. "Now" wins over a given time, and neither leaves the
// time untouched through UTIME_OMIT.
timespec timeOf(std::uint64_t seconds, std::uint32_t nanoseconds, bool now, bool given)
{
    if (now)
        return {0, UTIME_NOW};
    if (!given)
        return {0, UTIME_OMIT};
    return {static_cast<time_t>(seconds), static_cast<long>(nanoseconds)};
}

} // namespace

// The public mountPoint is declared before m_session, so it is filled from the parameter before
// the session's initializer moves that parameter away.
PassthroughFuseMount::PassthroughFuseMount(QString backingFolder, QString mountPoint,
                                           bool refusesHardLinks)
    : mountPoint(mountPoint),
      m_backingFolder(QFile::encodeName(backingFolder).toStdString()),
      m_refusesHardLinks(refusesHardLinks),
      m_session(std::move(mountPoint), QStringLiteral("tallyropassthrough"),
                [this](const fuse_in_header &request, std::string_view body, FuseReply &reply) {
                    // Every request the session receives goes through answer(), one at a time.
                    answer(request, body, reply);
                })
{
    // The root node has an empty name, which backingPath turns into the backing folder itself.
    m_names[FUSE_ROOT_ID] = {};
}

std::string PassthroughFuseMount::backingPath(std::uint64_t node) const
{
    // A node never named here falls back to the backing folder.
    const auto found = m_names.find(node);
    return backingPath(found == m_names.end() ? std::string_view() : found->second);
}

std::string PassthroughFuseMount::backingPath(std::string_view name) const
{
    return name.empty() ? m_backingFolder : m_backingFolder + '/' + std::string(name);
}

std::uint64_t PassthroughFuseMount::nodeNamed(const std::string &name, const struct stat &status)
{
    // The first time an inode is met it takes the next number: with m_lastNode at 1, a new inode
    // becomes node 2 and m_lastNode 2. A second name for the same inode, as after a hard link,
    // keeps node 2 but moves its name to the newer one.
    auto [known, added] = m_nodes.try_emplace(status.st_ino, m_lastNode + 1);
    if (added)
        ++m_lastNode;
    m_names[known->second] = name;
    return known->second;
}

void PassthroughFuseMount::replyEntry(const std::string &name, FuseReply &reply)
{
    struct stat status{};
    // lstat reports a symbolic link as itself rather than its target.
    if (::lstat(backingPath(name).c_str(), &status) != 0) {
        reply.error(errno);
        return;
    }
    fuse_entry_out entry{};
    entry.nodeid = nodeNamed(name, status);
    entry.attr = attributesOf(entry.nodeid, status);
    reply.with(entry);
}

void PassthroughFuseMount::replyAttributes(std::uint64_t node, const fuse_getattr_in &asked,
                                           FuseReply &reply)
{
    struct stat status{};
    // When the kernel names an open handle, the descriptor is examined instead of the path.
    const int result = (asked.getattr_flags & FUSE_GETATTR_FH) != 0
        ? ::fstat(static_cast<int>(asked.fh), &status)
        : ::lstat(backingPath(node).c_str(), &status);
    if (result != 0) {
        reply.error(errno);
        return;
    }
    fuse_attr_out attributes{};
    attributes.attr = attributesOf(node, status);
    reply.with(attributes);
}

void PassthroughFuseMount::setAttributes(const fuse_in_header &request,
                                         const fuse_setattr_in &change, FuseReply &reply)
{
    // Applies size, mode, owner and times in that order, stopping at the first failure. Only the
    // size change uses the handle; the rest go by path. On success it answers with fresh
    // attributes, read by handle when one was given.
    const std::string path = backingPath(request.nodeid);
    const bool byHandle = (change.valid & FATTR_FH) != 0;
    const int handle = static_cast<int>(change.fh);
    int result = 0;
    if ((change.valid & FATTR_SIZE) != 0)
        result = byHandle ? ::ftruncate(handle, change.size)
                          : ::truncate(path.c_str(), change.size);
    if (result == 0 && (change.valid & FATTR_MODE) != 0)
        result = ::chmod(path.c_str(), change.mode);
    if (result == 0 && (change.valid & (FATTR_UID | FATTR_GID)) != 0) {
        // An id of -1 tells lchown to leave that owner or group unchanged.
        const uid_t owner = (change.valid & FATTR_UID) != 0 ? change.uid : uid_t(-1);
        const gid_t group = (change.valid & FATTR_GID) != 0 ? change.gid : gid_t(-1);
        result = ::lchown(path.c_str(), owner, group);
    }
    if (result == 0 && (change.valid & (FATTR_ATIME | FATTR_MTIME)) != 0) {
        const timespec times[] = {
            timeOf(change.atime, change.atimensec, change.valid & FATTR_ATIME_NOW,
                   change.valid & FATTR_ATIME),
            timeOf(change.mtime, change.mtimensec, change.valid & FATTR_MTIME_NOW,
                   change.valid & FATTR_MTIME)};
        // AT_SYMLINK_NOFOLLOW keeps times on a link itself, as lchown and lstat do.
        result = ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
    if (result != 0) {
        reply.error(errno);
        return;
    }
    fuse_getattr_in asked{};
    asked.getattr_flags = byHandle ? FUSE_GETATTR_FH : 0;
    asked.fh = change.fh;
    replyAttributes(request.nodeid, asked, reply);
}

void PassthroughFuseMount::listFolder(const fuse_read_in &reading, FuseReply &reply)
{
    // Each listing reopens the backing folder and closes it when the reply is built. Whichever
    // folder is asked for, the backing folder's entries are what come back.
    const std::unique_ptr<DIR, int (*)(DIR *)> folder(::opendir(m_backingFolder.c_str()),
                                                      ::closedir);
    if (!folder) {
        reply.error(errno);
        return;
    }
    std::vector<FuseFolderEntry> entries;
    while (const dirent *entry = ::readdir(folder.get()))
        entries.push_back({entry->d_ino, entry->d_name, entry->d_type});
    // The whole folder is read each time, and the request's offset and size pick what is sent.
    reply.send(0, fuseFolderListing(entries, reading.offset, reading.size));
}

void PassthroughFuseMount::answer(const fuse_in_header &request, std::string_view body,
                                  FuseReply &reply)
{
    switch (request.opcode) {
    case FUSE_LOOKUP:
        // A lookup body is the name alone.
        replyEntry(fuseNameAfter(body, 0), reply);
        break;
    case FUSE_GETATTR:
        replyAttributes(request.nodeid, fuseRequestOf<fuse_getattr_in>(body), reply);
        break;
    case FUSE_SETATTR:
        setAttributes(request, fuseRequestOf<fuse_setattr_in>(body), reply);
        break;
    case FUSE_OPEN: {
        const auto opening = fuseRequestOf<fuse_open_in>(body);
        const int handle = ::open(backingPath(request.nodeid).c_str(),
                                  static_cast<int>(opening.flags) & ~(O_CREAT | O_EXCL));
        if (handle < 0) {
            reply.error(errno);
            break;
        }
        fuse_open_out opened{};
        opened.fh = static_cast<std::uint64_t>(handle);
        reply.with(opened);
        break;
    }
    case FUSE_CREATE: {
        const auto creation = fuseRequestOf<fuse_create_in>(body);
        // The name follows the fixed fuse_create_in part of the body.
        const std::string name = fuseNameAfter(body, sizeof creation);
        const int handle = ::open(backingPath(name).c_str(),
                                  static_cast<int>(creation.flags) | O_CREAT, creation.mode);
        struct stat status{};
        if (handle < 0 || ::fstat(handle, &status) != 0) {
            reply.error(errno);
            break;
        }
        // A create reply is the new entry followed by the open handle, in one message.
        struct {
            fuse_entry_out entry;
            fuse_open_out open;
        } created{};
        created.entry.nodeid = nodeNamed(name, status);
        created.entry.attr = attributesOf(created.entry.nodeid, status);
        created.open.fh = static_cast<std::uint64_t>(handle);
        reply.with(created);
        break;
    }
    case FUSE_READ: {
        const auto reading = fuseRequestOf<fuse_read_in>(body);
        // The buffer is sized to the request, then cut to the bytes read, which is fewer near the
        // end of the file.
        std::string data(reading.size, '\0');
        const ssize_t length =
            ::pread(static_cast<int>(reading.fh), data.data(), data.size(), reading.offset);
        if (length < 0) {
            reply.error(errno);
            break;
        }
        data.resize(static_cast<std::size_t>(length));
        reply.send(0, data);
        break;
    }
    case FUSE_WRITE: {
        const auto writing = fuseRequestOf<fuse_write_in>(body);
        // The data to write follows the fuse_write_in header in the body.
        const ssize_t length = ::pwrite(static_cast<int>(writing.fh), body.data() + sizeof writing,
                                        writing.size, writing.offset);
        if (length < 0) {
            reply.error(errno);
            break;
        }
        fuse_write_out written{};
        written.size = static_cast<std::uint32_t>(length);
        reply.with(written);
        break;
    }
    case FUSE_FSYNC:
        answerWith(::fsync(static_cast<int>(fuseRequestOf<fuse_fsync_in>(body).fh)), reply);
        break;
    // Flush has nothing to do here. The descriptor is closed only on release.
    case FUSE_FLUSH:
        reply.done();
        break;
    case FUSE_RELEASE:
        answerWith(::close(static_cast<int>(fuseRequestOf<fuse_release_in>(body).fh)), reply);
        break;
    case FUSE_UNLINK:
        answerWith(::unlink(backingPath(fuseNameAfter(body, 0)).c_str()), reply);
        break;
    case FUSE_RENAME: {
        const std::string from = fuseNameAfter(body, sizeof(fuse_rename_in));
        // The body holds fuse_rename_in and then two nul-ended names, so the second starts one
        // byte past the first: for "a", at its size plus 2.
        const std::string to = fuseNameAfter(body, sizeof(fuse_rename_in) + from.size() + 1);
        const int result = ::rename(backingPath(from).c_str(), backingPath(to).c_str());
        if (result == 0)
            std::ranges::replace(m_names | std::views::values, from, to);
        answerWith(result, reply);
        break;
    }
    case FUSE_LINK: {
        if (m_refusesHardLinks) {
            reply.error(EPERM);
            break;
        }
        const auto linking = fuseRequestOf<fuse_link_in>(body);
        const std::string name = fuseNameAfter(body, sizeof linking);
        // Links the old node's backing file under the new name. replyEntry then finds the same
        // inode, so the node keeps its number and takes the new name.
        if (::link(backingPath(linking.oldnodeid).c_str(), backingPath(name).c_str()) != 0) {
            reply.error(errno);
            break;
        }
        replyEntry(name, reply);
        break;
    }
    case FUSE_OPENDIR:
        // Directories get no handle, since each listing opens the folder afresh.
        reply.with(fuse_open_out{});
        break;
    case FUSE_READDIR:
        listFolder(fuseRequestOf<fuse_read_in>(body), reply);
        break;
    case FUSE_RELEASEDIR:
        reply.done();
        break;
    case FUSE_STATFS: {
        struct statvfs usage{};
        if (::statvfs(m_backingFolder.c_str(), &usage) != 0) {
            reply.error(errno);
            break;
        }
        fuse_statfs_out status{};
        // Counts are passed through unchanged from the backing folder's file system.
        status.st.blocks = usage.f_blocks;
        status.st.bfree = usage.f_bfree;
        status.st.bavail = usage.f_bavail;
        status.st.files = usage.f_files;
        status.st.ffree = usage.f_ffree;
        status.st.bsize = static_cast<std::uint32_t>(usage.f_bsize);
        status.st.frsize = static_cast<std::uint32_t>(usage.f_frsize);
        status.st.namelen = static_cast<std::uint32_t>(usage.f_namemax);
        reply.with(status);
        break;
    }
    default:
        // Rename flags among them: the kernel tells the caller EINVAL, as for bindfs.
        reply.error(ENOSYS);
    }
}

} // namespace tallyro::history
