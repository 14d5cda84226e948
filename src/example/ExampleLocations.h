#pragma once

#include "history/LocationID.h"

#include <QString>

namespace tallyro::example::ExampleHistory {

// The identifiers of the example's two locations and their two drives.
inline history::LocationID homeLocation()
{
    return history::LocationID{QStringLiteral("example.home")};
}

inline history::LocationID driveLocation()
{
    return history::LocationID{QStringLiteral("example.studio-ssd")};
}

inline QString homeVolumeID()
{
    return QStringLiteral("example.volume.macintosh-hd");
}

inline QString driveVolumeID()
{
    return QStringLiteral("example.volume.studio-ssd");
}

} // namespace tallyro::example::ExampleHistory
