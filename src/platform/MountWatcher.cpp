#include "platform/MountWatcher.h"

#include "platform/MountTable.h"

#include <QFile>

#include <algorithm>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace tallyro::platform {

MountWatcher::MountWatcher(QString mountTablePath, QObject *parent)
    : QObject(parent), m_mountTablePath(std::move(mountTablePath))
{
    m_descriptor = ::open(QFile::encodeName(m_mountTablePath).constData(), O_RDONLY | O_CLOEXEC);
    if (m_descriptor >= 0) {
        // POLLPRI is what an exception notifier waits for.
        m_notifier = std::make_unique<QSocketNotifier>(m_descriptor, QSocketNotifier::Exception);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &MountWatcher::recheck);
    }
    m_mountIds = readMountIds();
}

MountWatcher::~MountWatcher()
{
    m_notifier.reset();
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void MountWatcher::recheck()
{
    std::set<int> current = readMountIds();
    std::vector<int> added;
    std::vector<int> removed;
    std::ranges::set_difference(current, m_mountIds, std::back_inserter(added));
    std::ranges::set_difference(m_mountIds, current, std::back_inserter(removed));
    m_mountIds = std::move(current);
    if (!added.empty())
        emit mounted();
    if (!removed.empty())
        emit unmounted();
}

std::set<int> MountWatcher::readMountIds() const
{
    QFile file(m_mountTablePath);
    if (!file.open(QIODevice::ReadOnly))
        return m_mountIds;
    std::set<int> ids;
    for (const MountEntry &entry : MountTable::parse(file.readAll()))
        ids.insert(entry.mountId);
    return ids;
}

} // namespace tallyro::platform
