#pragma once

#include "FuseSession.h"

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tallyro {

// A FUSE file system of one folder, as a network share: files can be created in it, written,
// renamed and removed. Its daemon can stop at a write or a rename, leaving that request and
// every later one unanswered as a share that stopped answering does, and answer again later.
// Going away unmounts it and aborts the connection, which ends the calls still waiting.
class FuseShare {
public:
    explicit FuseShare(QString mountPoint);
    ~FuseShare();
    FuseShare(const FuseShare &) = delete;
    FuseShare &operator=(const FuseShare &) = delete;

    // Empty once mounted, else why this machine cannot.
    QString mount();

    enum class Stop { atWrite, atRename };
    // The next such request is left unanswered, and every request after it, until
    // answerAgain().
    void stopAtNext(Stop stop);
    bool isHolding() const;
    // Answers the request held and goes on with the requests that came meanwhile.
    void answerAgain();

    // The names the folder holds, as the daemon knows them (asking it through the mount
    // would wait while it holds a write).
    QStringList names() const;

    const QString mountPoint;

private:
    struct File {
        std::string name;
        std::uint64_t size = 0;
        std::uint32_t mode = 0;
    };

    void answer(const fuse_in_header &request, std::string_view body, FuseReply &reply);
    // Holds the request while it is the one to stop at; false when the share goes away.
    bool holdIfStoppingAt(std::uint32_t opcode, std::unique_lock<std::mutex> &lock);
    // The file of that name, or the end of m_files.
    std::map<std::uint64_t, File>::iterator named(std::string_view name);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    // The request to stop at, if any.
    std::optional<std::uint32_t> m_stopAt;
    bool m_holding = false;
    bool m_ending = false;
    std::map<std::uint64_t, File> m_files;
    std::uint64_t m_nextNode = 2;
    // Last: its thread answers with the members above until it ends.
    FuseSession m_session;
};

} // namespace tallyro
