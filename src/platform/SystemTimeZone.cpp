#include "platform/SystemTimeZone.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <optional>
#include <utility>

namespace tallyro::platform {
namespace {

// As many links as the system follows in one path.
constexpr int linkLimit = 40;

// The zone whose database file the path is, or links to through any number of links.
std::optional<QTimeZone> zoneOfFile(const QString &path)
{
    const QLatin1StringView database("/zoneinfo/");
    QString at = path;
    for (int links = 0; !at.isEmpty() && links <= linkLimit; ++links) {
        if (const qsizetype index = at.lastIndexOf(database); index >= 0) {
            const QTimeZone zone(at.mid(index + database.size()).toUtf8());
            if (zone.isValid())
                return zone;
        }
        at = QFile::symLinkTarget(at);
    }
    return std::nullopt;
}

// The zone the TZ value names: a zone name or a zone file, with or without the leading ":".
// None for a rule written out in full, which Qt reads itself.
std::optional<QTimeZone> zoneOfVariable(QByteArray value)
{
    if (value.isEmpty())
        return QTimeZone::utc(); // as the C library reads an empty TZ
    if (value.startsWith(':'))
        value.remove(0, 1);
    if (value.startsWith('/'))
        return zoneOfFile(QFile::decodeName(value));
    const QTimeZone zone(value);
    return zone.isValid() ? std::optional(zone) : std::nullopt;
}

struct CurrentZone {
    QMutex mutex;
    std::optional<QTimeZone> zone;
};

CurrentZone &currentZone()
{
    static CurrentZone current;
    return current;
}

} // namespace

QTimeZone SystemTimeZone::read(const QString &zoneFilePath)
{
    std::optional<QTimeZone> zone = qEnvironmentVariableIsSet("TZ")
        ? zoneOfVariable(qgetenv("TZ"))
        : zoneOfFile(zoneFilePath);
    return zone.value_or(QTimeZone::systemTimeZone());
}

QTimeZone SystemTimeZone::current()
{
    CurrentZone &current = currentZone();
    const QMutexLocker lock(&current.mutex);
    if (!current.zone)
        current.zone = read(QString::fromLatin1(defaultZoneFile));
    return *current.zone;
}

void SystemTimeZone::reload(const QString &zoneFilePath)
{
    QTimeZone zone = read(zoneFilePath);
    CurrentZone &current = currentZone();
    const QMutexLocker lock(&current.mutex);
    current.zone = std::move(zone);
}

} // namespace tallyro::platform
