#pragma once

#include "FuseSession.h"
#include "platform/FileDescriptor.h"

#include <QString>

#include <condition_variable>
#include <mutex>
#include <string_view>

namespace tallyro::checking {

// A FUSE share that serves one file, "disk.img", kept in a file elsewhere (made if missing),
// and can be made to hold back its answers, as a network share that stops answering: a loop
// disk whose image lies on it then stops answering too, as a dying disk does. What was held
// back is answered once the hold ends, so nothing stays stuck. Going away ends the hold,
// unmounts the share and closes its connection.
class ImageShare {
public:
    ImageShare(QString mountPoint, QString servedFile);
    ~ImageShare();
    ImageShare(const ImageShare &) = delete;
    ImageShare &operator=(const ImageShare &) = delete;

    // Empty once mounted, else why this machine cannot.
    QString mount();

    // The served file as the share shows it.
    QString image() const { return mountPoint + QStringLiteral("/disk.img"); }

    // From now on every request waits, until release().
    void hold();
    void release();

    const QString mountPoint;

private:
    void answer(const fuse_in_header &request, std::string_view body, FuseReply &reply);

    platform::FileDescriptor m_served;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_holding = false;
    // Last: its thread reads the served file until it ends.
    FuseSession m_session;
};

} // namespace tallyro::checking
