/*
 * Runs test code in a forked child that has given up root, returning the child's bytes through a
 * pipe, and installs a seccomp filter that makes openat2 fail. runAsUnusedUser checks for root,
 * resolves the unused id before forking, opens a close-on-exec pipe and forks. The child drops its
 * groups, group and user, runs the body, writes its result or error text and exits. The parent
 * reads until end of file, waits for the child, and fails the test on a bad exit.
 */
#include "UnprivilegedChild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tallyro::history {
namespace {

// Partial writes advance the offset and EINTR is retried; any other error stops writing without a
// report.
void writeAll(int descriptor, const QByteArray &bytes)
{
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t result =
            ::write(descriptor, bytes.constData() + written, bytes.size() - written);
        if (result < 0 && errno != EINTR)
            return;
        written += std::max<ssize_t>(result, 0);
    }
}

QByteArray readAll(int descriptor)
{
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t result = ::read(descriptor, buffer, sizeof buffer);
        // A read of 0 is end of file, which comes only once every write end of the pipe is closed.
        if (result == 0 || (result < 0 && errno != EINTR))
            return bytes;
        bytes.append(buffer, std::max<ssize_t>(result, 0));
    }
}

// Runs in the child: never returns.
[[noreturn]] void runChild(const std::function<QByteArray()> &body, int output)
{
    const uid_t id = unusedUserID();
    int status = 0;
    QByteArray result;
    try {
        // setgroups and setgid need root, so they must come before setuid; once setuid succeeds
        // the child cannot take root back.
        if (::setgroups(0, nullptr) != 0 || ::setgid(id) != 0 || ::setuid(id) != 0)
            throw std::system_error(errno, std::generic_category(), "giving up root");
        result = body();
    } catch (const std::exception &error) {
        // The error text becomes the output, which the parent prints as the test failure.
        result = QByteArray("the unprivileged child failed: ") + error.what();
        status = 1;
    } catch (...) {
        result = "the unprivileged child failed";
        status = 1;
    }
    // _exit skips the atexit handlers and static destructors of the forked copy of the test
    // process.
    writeAll(output, result);
    ::_exit(status);
}

} // namespace

uid_t unusedUserID()
{
    // Computed once: the first id from 40000 upward that has neither a passwd nor a group entry,
    // used as both user and group id.
    static const uid_t id = [] {
        uid_t candidate = 40000;
        while (::getpwuid(candidate) || ::getgrgid(candidate))
            ++candidate;
        return candidate;
    }();
    return id;
}

bool canRunAsUnusedUser()
{
    return ::geteuid() == 0;
}

QByteArray runAsUnusedUser(const std::function<QByteArray()> &body)
{
    if (!canRunAsUnusedUser()) {
        ADD_FAILURE() << "only root can run a child as another user";
        return QByteArray();
    }
    unusedUserID(); // looked up before forking, where the user database is safe to read
    int channel[2];
    // O_CLOEXEC keeps both ends from passing into any program the process execs.
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return QByteArray();
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        runChild(body, channel[1]);
    }
    ::close(channel[1]);
    if (child < 0) {
        ::close(channel[0]);
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return QByteArray();
    }
    // The parent closes its write end first; otherwise this read would never see end of file.
    const QByteArray output = readAll(channel[0]);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A signal or a nonzero status fails the test with the child's text, or with a crash note when
    // it wrote nothing.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        ADD_FAILURE() << (output.isEmpty() ? "the unprivileged child crashed" : output.data());
    return output;
}

void refuseOpenat2()
{
    // Loads the syscall number; on openat2 the jump falls through to the EPERM return, otherwise
    // it skips one instruction to the allow.
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    // The kernel lets a process without CAP_SYS_ADMIN install a filter only after no_new_privs is
    // set, so that call comes first.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0
        || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0)
        throw std::system_error(errno, std::generic_category(), "refusing openat2");
}

} // namespace tallyro::history
