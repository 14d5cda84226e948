#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace tallyro::platform {

// Where a path really leads.
struct RealPath {
    // Absolute, without symbolic links, "." or ".." up to the first component that doesn't
    // exist; that one and those after it follow as named.
    QString path;
    bool exists = false;
    // Of what the path leads to, when it exists.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const RealPath &) const = default;
};

// A path followed to where it really leads one component at a time, so that each step can be
// asked of the file system that holds it: a symbolic link on one file system may lead onto
// another, which may not answer.
class PathResolution {
public:
    // `path` is absolute.
    explicit PathResolution(const QString &path);

    bool isDone() const { return m_missing || (m_rest.empty() && m_found); }
    // What the next step looks up: the next component below the folder resolved so far, or
    // that folder itself once no component is left.
    QByteArray nextPath() const;
    // Looks the next path up, without following it, and follows it when it is a link.
    void advance();

    RealPath result() const;

private:
    // Takes "", "." and ".." components, which need no look-up.
    void skipNamelessSteps();
    // Steps from the folder resolved so far up to its parent.
    void toParent();

    QByteArray m_resolved = "/";
    // The components still to follow, the next one last.
    std::vector<QByteArray> m_rest;
    int m_linksFollowed = 0;
    bool m_missing = false;
    // Whether the device and inode below are those of the folder resolved so far.
    bool m_found = false;
    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
};

} // namespace tallyro::platform
