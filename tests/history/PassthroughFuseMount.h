#pragma once

#include "FuseSession.h"

#include <QString>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace tallyro::history {

// A FUSE file system that passes every call on to a flat folder, as bindfs does, and like
// it refuses rename flags (renameat2 answers EINVAL); on demand it refuses hard links too,
// as many FUSE file systems do. Its requests are answered one at a time.
class PassthroughFuseMount {
public:
    PassthroughFuseMount(QString backingFolder, QString mountPoint, bool refusesHardLinks);

    // Empty once mounted, else why this machine cannot.
    QString mount() { return m_session.mount(); }

    const QString mountPoint;

private:
    void answer(const fuse_in_header &request, std::string_view body, FuseReply &reply);
    std::string backingPath(std::uint64_t node) const;
    std::string backingPath(std::string_view name) const;
    // The node of the file that now has this name.
    std::uint64_t nodeNamed(const std::string &name, const struct stat &status);
    void replyEntry(const std::string &name, FuseReply &reply);
    void replyAttributes(std::uint64_t node, const fuse_getattr_in &asked, FuseReply &reply);
    void setAttributes(const fuse_in_header &request, const fuse_setattr_in &change,
                       FuseReply &reply);
    void listFolder(const fuse_read_in &reading, FuseReply &reply);

    const std::string m_backingFolder;
    const bool m_refusesHardLinks;
    std::map<std::uint64_t, std::string> m_names;
    std::map<ino_t, std::uint64_t> m_nodes;
    std::uint64_t m_lastNode = FUSE_ROOT_ID;
    FuseSession m_session;
};

} // namespace tallyro::history
