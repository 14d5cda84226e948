#include "platform/VolumeIdentifier.h"

#include "platform/FallbackIdentity.h"

namespace tallyro::platform {

std::optional<QString> volumeIdentifier(const Volume &volume)
{
    if (volume.uuid && !volume.uuid->isEmpty())
        return *volume.uuid;
    // Names only what had no identity before, so every stored identity still matches.
    if (!volume.name)
        return volume.fallbackIdentity;
    // Integer division truncates toward zero, also before 1970.
    const QString created = volume.creationDate
        ? QString::number(volume.creationDate->toMSecsSinceEpoch() / 1000)
        : QStringLiteral("?");
    return QStringLiteral("fingerprint:") + *volume.name + QLatin1Char('|')
        + QString::number(volume.totalCapacity.value_or(0)) + QLatin1Char('|') + created;
}

std::optional<QString> volumeIdentifierHolding(const QString &path, const Volumes &volumes)
{
    const std::optional<Volume> volume = volumes.holding(path);
    // One that didn't answer may not even have read its UUID.
    return volume && volume->isAnswering ? volumeIdentifier(*volume) : std::nullopt;
}

bool mayCarryIdentifier(const Volume &listed, const QString &identifier)
{
    // A volume whose device did not answer may be any: it is not known to be another.
    if (!listed.isAnswering)
        return true;
    if (listed.uuid && !listed.uuid->isEmpty())
        return *listed.uuid == identifier;
    if (listed.name)
        return identifier.startsWith(QStringLiteral("fingerprint:") + *listed.name
                                     + QLatin1Char('|'));
    return FallbackIdentity::mayName(listed.fileSystemType, identifier);
}

std::vector<Volume> mountedWithIdentifier(const QString &identifier, const Volumes &volumes)
{
    std::vector<Volume> mounted = volumes.mountedWhere(
        [&identifier](const Volume &listed) { return mayCarryIdentifier(listed, identifier); });
    std::erase_if(mounted, [&identifier](const Volume &volume) {
        return !volume.isAnswering || volumeIdentifier(volume) != identifier;
    });
    return mounted;
}

} // namespace tallyro::platform
