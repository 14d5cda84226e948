#pragma once

#include "FuseSession.h"

#include <QString>

#include <atomic>
#include <string_view>

namespace tallyro::checking {

// A FUSE file system that answers for a small tree and stops answering inside it, as a
// drive whose daemon hangs in the middle of a walk: its top folder holds the file "a.txt"
// (100 bytes) and the folder "stuck", which can be looked up but whose opening is never
// answered. Going away unmounts it and aborts the connection, which ends the calls still
// waiting.
class StallingFuseMount {
public:
    // What goes unanswered once "stuck" has been opened: that opening alone, or everything
    // after it too, as a daemon that hangs altogether.
    enum class Silence { stuckFolder, everything };

    explicit StallingFuseMount(QString mountPoint, Silence silence = Silence::stuckFolder);

    // Empty once mounted, else why this machine cannot.
    QString mount() { return m_session.mount(); }

    // How often the folder "stuck" was opened.
    int stuckOpenings() const { return m_stuckOpenings; }

    const QString mountPoint;

private:
    void answer(const fuse_in_header &request, std::string_view body, FuseReply &reply);

    const Silence m_silence;
    std::atomic<int> m_stuckOpenings = 0;
    FuseSession m_session;
};

} // namespace tallyro::checking
