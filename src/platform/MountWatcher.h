#pragma once

#include "platform/MountIdentity.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>
#include <vector>

namespace tallyro::platform {

// Reports drives that are mounted or unmounted: the kernel flags the mount table with
// POLLPRI whenever it changes, and the table read then tells mounts from unmounts. Mounts
// come in storms: the table is read once for the changes flagged within `gatheringTime`.
class MountWatcher : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds gatheringTime{50};

    explicit MountWatcher(QString mountTablePath = QStringLiteral("/proc/self/mountinfo"),
                          QObject *parent = nullptr);
    ~MountWatcher() override;
    MountWatcher(const MountWatcher &) = delete;
    MountWatcher &operator=(const MountWatcher &) = delete;

    bool isWatching() const noexcept { return m_notifier != nullptr; }

    // Compares the table with the one last read and reports what changed, mounts first.
    void recheck();

signals:
    void mounted();
    void unmounted();

private:
    std::vector<MountIdentity> readMounts() const;

    QString m_mountTablePath;
    int m_descriptor = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_gathering;
    bool m_isChangeFlagged = false;
    std::vector<MountIdentity> m_mounts;
};

} // namespace tallyro::platform
