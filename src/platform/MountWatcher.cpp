#include "platform/MountWatcher.h"

#include "platform/MountTable.h"

#include <QFile>

#include <algorithm>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace tallyro::platform {

namespace {

// Whether any mount of `mounts` is not among `others`. One mount keeps one number while it
// stands, so only the mounts of `others` with a mount's number can be that mount: tables of
// thousands of mounts are compared in n log n, not n².
bool hasMountNotIn(const std::vector<MountIdentity> &mounts, std::vector<MountIdentity> others)
{
    const auto byNumber = [](const MountIdentity &mount) { return mount.number.value; };
    std::ranges::sort(others, {}, byNumber);
    return std::ranges::any_of(mounts, [&others, &byNumber](const MountIdentity &mount) {
        const auto sameNumber = std::ranges::equal_range(others, mount.number.value, {}, byNumber);
        return std::ranges::none_of(sameNumber, [&mount](const MountIdentity &other) {
            return mount.isSameMount(other);
        });
    });
}

} // namespace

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
    std::vector<MountIdentity> current = readMounts();
    const bool isAdded = hasMountNotIn(current, m_mounts);
    const bool isRemoved = hasMountNotIn(m_mounts, current);
    m_mounts = std::move(current);
    // A mount made and removed again between two readings was there for whoever looked then.
    const bool cameAndWent = std::exchange(m_isChangeFlagged, false) && !isAdded && !isRemoved;
    if (isAdded || cameAndWent)
        emit mounted();
    if (isRemoved || cameAndWent)
        emit unmounted();
}

std::vector<MountIdentity> MountWatcher::readMounts() const
{
    QFile file(m_mountTablePath);
    if (!file.open(QIODevice::ReadOnly))
        return m_mounts;
    std::vector<MountIdentity> mounts;
    for (const MountEntry &entry : MountTable::parse(file.readAll()))
        mounts.push_back(MountIdentity::of(entry));
    return mounts;
}

} // namespace tallyro::platform
