#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <vector>

#include <sys/types.h>

namespace tallyro::history {

// A real folder tree in a temporary directory, addressed by byte paths relative to
// its root, so tests can make names that are not valid UTF-8.
class WalkTestTree {
public:
    WalkTestTree();
    ~WalkTestTree();
    WalkTestTree(const WalkTestTree &) = delete;
    WalkTestTree &operator=(const WalkTestTree &) = delete;

    QString root() const { return m_directory.path(); }
    QByteArray rootBytes() const;
    QByteArray absolute(const QByteArray &relativePath) const;

    // Writes a file of the given size, making its folders.
    void write(const QByteArray &relativePath, std::int64_t size);
    void makeFolder(const QByteArray &relativePath, int mode = 0755);
    // Gives an existing entry a mode and an owner (user and group), as root can.
    void setAccess(const QByteArray &relativePath, int mode, uid_t owner);
    void remove(const QByteArray &relativePath);
    void rename(const QByteArray &from, const QByteArray &to);
    void hardLink(const QByteArray &existing, const QByteArray &link);
    void symbolicLink(const QByteArray &target, const QByteArray &link);

private:
    QTemporaryDir m_directory;
};

// File paths whose order as whole paths differs from a plain sort of each folder's
// names: "a-c" and "a.b" sort before "a/b", and names with bytes above 0x7F.
std::vector<QByteArray> pathOrderNames();

// Runs body with the effective user "nobody" (65534) and gives root back afterwards.
// Returns false, running nothing, when the process cannot switch (not root).
bool runAsUnprivilegedUser(const std::function<void()> &body);

} // namespace tallyro::history
