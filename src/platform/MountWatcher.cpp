#include "platform/MountWatcher.h"

#include "platform/MountTable.h"

#include <QFile>

#include <algorithm>
#include <iterator>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace tallyro::platform {

MountWatcher::MountWatcher(QString mountTablePath, QObject *parent)
    : QObject(parent), m_mountTablePath(std::move(mountTablePath))
{
    m_descriptor = ::open(QFile::encodeName(m_mountTablePath).constData(), O_RDONLY | O_CLOEXEC);
    m_gathering.setSingleShot(true);
    m_gathering.setInterval(gatheringTime);
    connect(&m_gathering, &QTimer::timeout, this, &MountWatcher::recheck);
    if (m_descriptor >= 0) {
        // POLLPRI is what an exception notifier waits for.
        m_notifier = std::make_unique<QSocketNotifier>(m_descriptor, QSocketNotifier::Exception);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] {
            m_isChangeFlagged = true;
            if (!m_gathering.isActive())
                m_gathering.start();
        });
    }
    m_mounts = readMounts();
}

MountWatcher::~MountWatcher()
{
    m_notifier.reset();
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void MountWatcher::recheck()
{
    std::set<Mount> current = readMounts();
    std::vector<Mount> added;
    std::vector<Mount> removed;
    std::ranges::set_difference(current, m_mounts, std::back_inserter(added));
    std::ranges::set_difference(m_mounts, current, std::back_inserter(removed));
    m_mounts = std::move(current);
    // A mount made and removed again between two readings was there for whoever looked then.
    const bool cameAndWent = std::exchange(m_isChangeFlagged, false) && added.empty()
        && removed.empty();
    if (!added.empty() || cameAndWent)
        emit mounted();
    if (!removed.empty() || cameAndWent)
        emit unmounted();
}

std::set<MountWatcher::Mount> MountWatcher::readMounts() const
{
    QFile file(m_mountTablePath);
    if (!file.open(QIODevice::ReadOnly))
        return m_mounts;
    std::set<Mount> mounts;
    for (const MountEntry &entry : MountTable::parse(file.readAll()))
        mounts.emplace(entry.mountId, entry.deviceMajor, entry.deviceMinor, entry.root,
                       entry.mountPoint);
    return mounts;
}

} // namespace tallyro::platform
