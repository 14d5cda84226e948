#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <memory>
#include <set>

namespace tallyro::platform {

// Reports drives that are mounted or unmounted: the kernel flags the mount table with
// POLLPRI whenever it changes, and the table read then tells mounts from unmounts.
class MountWatcher : public QObject {
    Q_OBJECT

public:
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
    std::set<int> readMountIds() const;

    QString m_mountTablePath;
    int m_descriptor = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::set<int> m_mountIds;
};

} // namespace tallyro::platform
