/*
 * Builds and removes a deep chain of folders for tests by working through descriptors, opening
 * each folder relative to the one before, so no long path is ever handed to the system. enter()
 * moves the open handle down or up one level and closes the handle it came from, so one folder
 * handle is carried along. Problems become gtest failures rather than exceptions.
 */
#include "NestedFolders.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyro::history {
namespace {

// Opens the folder `name` inside parent and closes parent.
int enter(int parent, const char *name)
{
    // O_NOFOLLOW keeps a symbolic link named like the folder from being entered.
    const int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        ADD_FAILURE() << "open " << name << ": " << std::strerror(errno);
    ::close(parent);
    return folder;
}

} // namespace

NestedFolders::NestedFolders(const QByteArray &folder, int levels)
    : m_folder(folder)
{
    int current = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 1; level <= levels && current >= 0; ++level) {
        if (::mkdirat(current, "d", 0755) != 0)
            ADD_FAILURE() << "mkdir at level " << level << ": " << std::strerror(errno);
        current = enter(current, "d");
        const int file = ::openat(current, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (file < 0 || ::write(file, "x", 1) != 1)
            ADD_FAILURE() << "file at level " << level << ": " << std::strerror(errno);
        ::close(file);
    }
    ::close(current);
}

NestedFolders::~NestedFolders()
{
    int current = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int depth = 0;
    // First descends as far as "d" folders exist, counting the levels, since the chain may be
    // shorter than was asked.
    while (current >= 0 && ::faccessat(current, "d", F_OK, AT_SYMLINK_NOFOLLOW) == 0) {
        current = enter(current, "d");
        ++depth;
    }
    for (; current >= 0 && depth > 0; --depth) {
        ::unlinkat(current, "f", 0);
        // Climbs back through ".." so the folder just emptied can be removed from its parent.
        current = enter(current, "..");
        ::unlinkat(current, "d", AT_REMOVEDIR);
    }
    ::close(current);
}

QByteArray NestedFolders::filePath(int level)
{
    // Level 2 gives "d/d/f".
    return QByteArray("d/").repeated(level) + 'f';
}

} // namespace tallyro::history
