/*
 * Watches the zone file and its folder, and on any change compares a fingerprint of TZ, the file's
 * link target and the file's contents with the last one; only a different fingerprint reloads the
 * C library's zone, then SystemTimeZone, and emits timeZoneChanged.
 */
#include "platform/TimeZoneWatcher.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <ctime>

namespace tallyro::platform {

TimeZoneWatcher::TimeZoneWatcher(QString zoneFilePath, QObject *parent)
    : QObject(parent), m_zoneFilePath(std::move(zoneFilePath)),
      m_identity(zoneIdentity(m_zoneFilePath))
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &TimeZoneWatcher::recheck);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &TimeZoneWatcher::recheck);
    watchPaths();
}

QByteArray TimeZoneWatcher::zoneIdentity(const QString &zoneFilePath)
{
    QByteArray identity = qgetenv("TZ");
    // The zero bytes between parts keep the end of one part from passing as the start of the next.
    identity += '\0';
    identity += QFile::encodeName(QFileInfo(zoneFilePath).symLinkTarget());
    identity += '\0';
    QFile file(zoneFilePath);
    // A missing or unreadable file adds no hash, so it still differs from a readable one.
    if (file.open(QIODevice::ReadOnly))
        identity += QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    return identity;
}

void TimeZoneWatcher::recheck()
{
    // A replaced file drops out of the watch: watch it again.
    watchPaths();
    QByteArray identity = zoneIdentity(m_zoneFilePath);
    if (identity == m_identity)
        return;
    m_identity = std::move(identity);
    reloadLibraryZone();
    SystemTimeZone::reload(m_zoneFilePath);
    emit timeZoneChanged();
}

void TimeZoneWatcher::watchPaths()
{
    const QString folder = QFileInfo(m_zoneFilePath).absolutePath();
    // The folder is watched too, so a zone file that is replaced or made anew is still noticed.
    if (!m_watcher.directories().contains(folder))
        m_watcher.addPath(folder);
    if (!m_watcher.files().contains(m_zoneFilePath) && QFileInfo::exists(m_zoneFilePath))
        m_watcher.addPath(m_zoneFilePath);
}

void TimeZoneWatcher::reloadLibraryZone() const
{
    if (qEnvironmentVariableIsSet("TZ")) {
        tzset();
        return;
    }
    // Setting TZ to the file and then unsetting it changes TZ twice, so each tzset sees a new
    // value and reads the zone again.
    qputenv("TZ", ":" + QFile::encodeName(m_zoneFilePath));
    tzset();
    qunsetenv("TZ");
    tzset();
}

} // namespace tallyro::platform
