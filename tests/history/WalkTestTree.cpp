/*
 * Builds throwaway file trees for walk tests, addressing each entry by a byte path relative to a
 * temporary root so that names need not be UTF-8. Each file-system call that fails records a test
 * failure with the path and errno text. The constructor opens the root to other users and turns
 * off the folder's own removal; the destructor removes the tree depth first without following
 * links. Helpers also run code under a dropped effective user and list names for path-order tests.
 */
#include "WalkTestTree.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyro::history {
namespace {

// FAIL() returns only from check itself, so the caller goes on after a failure.
void check(bool succeeded, const char *what, const QByteArray &path)
{
    if (!succeeded)
        FAIL() << what << " " << path.constData() << ": " << std::strerror(errno);
}

} // namespace

WalkTestTree::WalkTestTree()
{
    // Readable by the unprivileged user too.
    ::chmod(rootBytes().constData(), 0755);
    // The destructor's nftw removes the tree instead.
    m_directory.setAutoRemove(false);
}

// Removes by bytes: QTemporaryDir cannot name files whose names are not UTF-8.
WalkTestTree::~WalkTestTree()
{
    ::nftw(
        rootBytes().constData(),
        [](const char *path, const struct stat *, int, struct FTW *) { return ::remove(path); },
        16, FTW_DEPTH | FTW_PHYS);
}

QByteArray WalkTestTree::rootBytes() const
{
    return QFile::encodeName(m_directory.path());
}

QByteArray WalkTestTree::absolute(const QByteArray &relativePath) const
{
    return rootBytes() + '/' + relativePath;
}

void WalkTestTree::write(const QByteArray &relativePath, std::int64_t size)
{
    const qsizetype slash = relativePath.lastIndexOf('/');
    // A path with no slash, or with its only slash first, gets no parent folders.
    if (slash > 0)
        makeFolder(relativePath.left(slash));
    const QByteArray path = absolute(relativePath);
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    check(descriptor >= 0, "open", path);
    // The file gets size bytes of 'x'.
    const QByteArray contents(size, 'x');
    check(::write(descriptor, contents.constData(), contents.size()) == size, "write", path);
    ::close(descriptor);
}

// Recursion creates each parent from the top down. EEXIST is accepted, so repeated calls are
// harmless, and the chmod after it applies mode exactly, since mkdir's mode is masked by the umask
// and is not applied to a folder that already exists.
void WalkTestTree::makeFolder(const QByteArray &relativePath, int mode)
{
    const qsizetype slash = relativePath.lastIndexOf('/');
    if (slash > 0)
        makeFolder(relativePath.left(slash));
    const QByteArray path = absolute(relativePath);
    check(::mkdir(path.constData(), mode) == 0 || errno == EEXIST, "mkdir", path);
    ::chmod(path.constData(), mode);
}

void WalkTestTree::setAccess(const QByteArray &relativePath, int mode, uid_t owner)
{
    const QByteArray path = absolute(relativePath);
    // owner is used as both the user and the group id.
    check(::chown(path.constData(), owner, owner) == 0, "chown", path);
    check(::chmod(path.constData(), mode) == 0, "chmod", path);
}

void WalkTestTree::remove(const QByteArray &relativePath)
{
    check(::unlink(absolute(relativePath).constData()) == 0, "unlink", relativePath);
}

void WalkTestTree::rename(const QByteArray &from, const QByteArray &to)
{
    check(::rename(absolute(from).constData(), absolute(to).constData()) == 0, "rename", from);
}

void WalkTestTree::hardLink(const QByteArray &existing, const QByteArray &link)
{
    check(::link(absolute(existing).constData(), absolute(link).constData()) == 0, "link",
          link);
}

void WalkTestTree::symbolicLink(const QByteArray &target, const QByteArray &link)
{
    // The target is stored as given; a relative one resolves from the link's folder.
    check(::symlink(target.constData(), absolute(link).constData()) == 0, "symlink", link);
}

// Only the effective user changes, so Restore can switch back to root, even when body throws.
// Returns false without running body when not root or when the switch fails.
bool runAsUnprivilegedUser(const std::function<void()> &body)
{
    constexpr uid_t nobody = 65534;
    if (::geteuid() != 0 || ::seteuid(nobody) != 0)
        return false;
    struct Restore {
        ~Restore() { [[maybe_unused]] const int result = ::seteuid(0); }
    } restore;
    body();
    return true;
}

std::vector<QByteArray> pathOrderNames()
{
    // Names mix "/" with bytes that sort just below and above it and with bytes past 0x7F.
    return {"a/b",      "a-c",    "a.b",      "a/b-c",    "a/b.c",    "a/b0/c",
            "a!",       "a0/x",   "ab/c",     "a b",      "a\xc3\xa9/d", "a\xff",
            "a\x7f/e", "a/\xe9", "z/a-/b",  "z/a/b",    "z/a.b"};
}

} // namespace tallyro::history
