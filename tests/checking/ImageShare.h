#pragma once

#include <QString>

#include <atomic>
#include <thread>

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
    void serve();
    void answer(const char *request, std::size_t length);
    void wake();

    const QString m_servedFile;
    int m_served = -1;
    int m_device = -1;
    int m_wake = -1;
    bool m_mounted = false;
    std::atomic<bool> m_holding = false;
    std::atomic<bool> m_stopping = false;
    std::thread m_serving;
};

} // namespace tallyro::checking
