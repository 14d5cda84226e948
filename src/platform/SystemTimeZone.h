#pragma once

#include <QString>
#include <QTimeZone>

namespace tallyro::platform {

// The zone the computer's clock is read in, one value for the whole program: days are
// stored, counted and shown in it. Qt may keep answering with the zone it read first (when
// it took the name from /etc/timezone), so the zone is read here, at first use and again
// whenever the time-zone watcher reports a change. Safe to use from any thread.
class SystemTimeZone {
public:
    static constexpr auto defaultZoneFile = "/etc/localtime";

    // The zone as last read.
    static QTimeZone current();
    // Reads the zone again.
    static void reload(const QString &zoneFilePath = QString::fromLatin1(defaultZoneFile));
    // The zone TZ names, else the one the zone file links to in the zone database, else
    // Qt's own answer (a zone file copied rather than linked).
    static QTimeZone read(const QString &zoneFilePath);
};

} // namespace tallyro::platform
