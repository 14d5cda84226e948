#pragma once

#include "platform/SystemTimeZone.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

namespace tallyro::platform {

// Reports when the system time zone changes: a watch on the zone file (/etc/localtime,
// usually a link that the system replaces) and on the TZ variable. The program's zone
// (SystemTimeZone) is read again before the change is reported.
class TimeZoneWatcher : public QObject {
    Q_OBJECT

public:
    explicit TimeZoneWatcher(QString zoneFilePath = QString::fromLatin1(
                                 SystemTimeZone::defaultZoneFile),
                             QObject *parent = nullptr);

    // What decides the zone: the TZ value, the link target and the zone file's bytes.
    static QByteArray zoneIdentity(const QString &zoneFilePath);

    // Reports a change since the last look. Called by the file watch and after waking.
    void recheck();

signals:
    void timeZoneChanged();

private:
    void watchPaths();
    // The C library reads the zone file only when TZ changes; make it read it again.
    void reloadLibraryZone() const;

    QString m_zoneFilePath;
    QByteArray m_identity;
    QFileSystemWatcher m_watcher;
};

} // namespace tallyro::platform
