/*
 * Gives a file on a fresh tmpfs the inode number of a given file and has a forked child hold an
 * flock on it. hold() checks the mount, and fileWithTheNumber() makes files until one gets the
 * number. startHolder() then forks and waits on a pipe until the child has the lock. For
 * Holder::ending it also waits until /proc shows the child's first thread ended. The destructor
 * kills and reaps the child.
 */
#include "SameNumberLock.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>
#include <cstdint>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tallyro::fixtures {

namespace {

// The state field follows the parenthesized name in the stat line; the check waits for Z there.
bool firstThreadEnded(pid_t process)
{
    QFile status(QStringLiteral("/proc/%1/stat").arg(process));
    return status.open(QIODevice::ReadOnly) && status.readAll().contains(") Z ");
}

} // namespace

SameNumberLock::SameNumberLock(const QString &file, const QString &mountPoint, Holder holder,
                               const char *processName)
    : m_file(file), m_holder(holder), m_processName(processName), m_drive(mountPoint),
      m_mountPoint(mountPoint)
{
}

SameNumberLock::~SameNumberLock()
{
    if (m_process > 0) {
        ::kill(m_process, SIGKILL);
        ::waitpid(m_process, nullptr, 0);
    }
}

QString SameNumberLock::hold()
{
    if (!m_drive.isMounted())
        return QStringLiteral("mounting a tmpfs was refused here");
    const QString twin = fileWithTheNumber();
    if (twin.isEmpty() || !startHolder(twin))
        return QStringLiteral("no lock on the other drive");
    return {};
}

QString SameNumberLock::fileWithTheNumber() const
{
    // A new drive hands out its numbers in order: files are made until one gets the number.
    const std::uint64_t wanted = inodeOf(m_file);
    // A zero inode skips the loop at once. It also stops when a file can't be made, or when the
    // numbers pass the wanted one, since they only grow.
    for (int made = 0; wanted != 0; ++made) {
        const QString path = QDir(m_mountPoint).filePath(QStringLiteral("twin-%1").arg(made));
        QFile twin(path);
        if (!twin.open(QIODevice::WriteOnly))
            break;
        const std::uint64_t inode = inodeOf(path);
        if (inode == wanted)
            return path;
        if (inode > wanted)
            break;
    }
    ADD_FAILURE() << "no file of the other drive has the inode number " << wanted << " of "
                  << m_file.toStdString();
    return {};
}

bool SameNumberLock::startHolder(const QString &twin)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return false;
    m_process = ::fork();
    if (m_process == 0) {
        if (m_processName)
            ::prctl(PR_SET_NAME, m_processName);
        const int descriptor = ::open(QFile::encodeName(twin).constData(), O_RDONLY);
        const char held = 0;
        // The child writes its byte only after taking the lock. The parent closed its copy of the
        // write end, so its read gets 0 bytes if the child exits first.
        if (descriptor < 0 || ::flock(descriptor, LOCK_EX) != 0
            || ::write(ready[1], &held, 1) != 1)
            ::_exit(1);
        if (m_holder == Holder::ending) {
            std::thread([] {
                for (;;)
                    ::pause();
            }).detach();
            ::syscall(SYS_exit, 0);
        }
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char held = 1;
    const bool isHeld = m_process > 0 && ::read(ready[0], &held, 1) == 1;
    ::close(ready[0]);
    if (!isHeld) {
        ADD_FAILURE() << "the other process holds no lock on " << twin.toStdString();
        return false;
    }
    return m_holder == Holder::running
        || QTest::qWaitFor([this] { return firstThreadEnded(m_process); }, 60'000);
}

} // namespace tallyro::fixtures
