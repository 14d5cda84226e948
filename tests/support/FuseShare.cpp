/*
 * Keeps an in-memory folder of files, each known by a node number, and answers the requests the
 * session passes on from its thread. answer() runs under m_mutex. For a write or rename armed with
 * stopAtNext(), it waits on m_changed until answerAgain() or the destructor. That leaves the
 * session thread blocked, so later requests wait too. Tests call names() and isHolding() from
 * their own thread under the same mutex.
 */
#include "FuseShare.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/stat.h>

namespace tallyro {
namespace {

// The folder is the root node, so files are numbered from 2 up through m_nextNode.
constexpr std::uint64_t folderNode = FUSE_ROOT_ID;

} // namespace

// The parameter is copied into mountPoint before it is moved into the session: members initialize
// in declaration order, and m_session is declared last.
FuseShare::FuseShare(QString mountPoint)
    : mountPoint(mountPoint),
      m_session(std::move(mountPoint), QStringLiteral("tallyroshare"),
                [this](const fuse_in_header &request, std::string_view body, FuseReply &reply) {
                    answer(request, body, reply);
                })
{
}

FuseShare::~FuseShare()
{
    // Lets a write held go, so that the session can end.
    {
        const std::lock_guard lock(m_mutex);
        // Set before the session member is destroyed after this body. A held answer() then wakes
        // and returns, so the session thread can end and be joined.
        m_ending = true;
    }
    m_changed.notify_all();
}

QString FuseShare::mount()
{
    return m_session.mount();
}

void FuseShare::stopAtNext(Stop stop)
{
    const std::lock_guard lock(m_mutex);
    m_stopAt = stop == Stop::atWrite ? FUSE_WRITE : FUSE_RENAME;
}

bool FuseShare::isHolding() const
{
    const std::lock_guard lock(m_mutex);
    return m_holding;
}

void FuseShare::answerAgain()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopAt.reset();
        m_holding = false;
    }
    m_changed.notify_all();
}

bool FuseShare::holdIfStoppingAt(std::uint32_t opcode, std::unique_lock<std::mutex> &lock)
{
    if (m_stopAt != opcode)
        return true;
    // Cleared so that only one request is held. Later ones are not held here; they wait behind
    // this one on the single session thread.
    m_stopAt.reset();
    m_holding = true;
    m_changed.notify_all();
    // The wait releases m_mutex, so names(), isHolding() and answerAgain() can run meanwhile.
    m_changed.wait(lock, [this] { return !m_holding || m_ending; });
    return !m_ending;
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

void FuseShare::answer(const fuse_in_header &request, std::string_view body, FuseReply &reply)
{
    std::unique_lock lock(m_mutex);
    if (m_ending)
        return;
    const std::uint64_t node = request.nodeid;
    // The root node is the folder; any other number must be a known file, else nullopt.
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
        // Counts 512-byte units rounded up: a 1000-byte file gives (1000 + 511) / 512 = 2.
        attributes.blocks = (found->second.size + 511) / 512;
        return attributes;
    };
    const auto entryOf = [&](std::uint64_t of) {
        fuse_entry_out entry{};
        entry.nodeid = of;
        // Called only with the folder, a node just found or one just created, so the optional
        // holds a value.
        entry.attr = *attributesOf(of);
        return entry;
    };
    switch (request.opcode) {
    case FUSE_LOOKUP: {
        const auto found = named(fuseNameAfter(body, 0));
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
        const auto creating = fuseRequestOf<fuse_create_in>(body);
        const std::string name = fuseNameAfter(body, sizeof creating);
        if (node != folderNode || named(name) != m_files.end()) {
            reply.error(EEXIST);
            break;
        }
        const std::uint64_t created = m_nextNode++;
        // New files start empty, with the requested mode less the umask bits: 0666 with umask 022
        // gives 0644.
        m_files[created] = File{std::string(name), 0, creating.mode & ~creating.umask};
        const struct {
            fuse_entry_out entry;
            fuse_open_out open;
        } answer{entryOf(created), {}};
        reply.with(answer);
        break;
    }
    case FUSE_WRITE: {
        if (!holdIfStoppingAt(FUSE_WRITE, lock))
            return;
        const auto writing = fuseRequestOf<fuse_write_in>(body);
        if (const auto found = m_files.find(node); found != m_files.end())
            found->second.size = std::max(found->second.size, writing.offset + writing.size);
        fuse_write_out written{};
        written.size = writing.size;
        reply.with(written);
        break;
    }
    case FUSE_RENAME: {
        if (!holdIfStoppingAt(FUSE_RENAME, lock))
            return;
        const auto renaming = fuseRequestOf<fuse_rename_in>(body);
        const std::string from = fuseNameAfter(body, sizeof renaming);
        // The body holds fuse_rename_in, the old name and its terminating zero, then the new name.
        const std::string to = fuseNameAfter(body, sizeof renaming + from.size() + 1);
        const auto found = named(from);
        if (node != folderNode || renaming.newdir != folderNode || found == m_files.end()) {
            reply.error(ENOENT);
            break;
        }
        // A file of the new name is replaced.
        if (const auto replaced = named(to); replaced != m_files.end() && replaced != found)
            m_files.erase(replaced);
        found->second.name = to;
        reply.done();
        break;
    }
    case FUSE_FLUSH:
    case FUSE_RELEASE:
        reply.done();
        break;
    case FUSE_UNLINK: {
        const auto found = named(fuseNameAfter(body, 0));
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
    default:
        reply.error(ENOSYS);
    }
}

} // namespace tallyro
