#pragma once

#include <QString>

namespace tallyro::platform {

// How desktops name and show the application. The installed desktop entry, metainfo and
// icon are made from the same build settings, so the autostart entry and the windows match
// what the application menu shows.
struct ApplicationIdentity {
    // The reverse-DNS name of the desktop entry, the metainfo and the icon.
    static QString id();
    static QString name();
    // The one-line description of the application menu and the autostart entry.
    static QString comment();
    // The desktop entry's file name: the id with ".desktop".
    static QString desktopFileName();
};

} // namespace tallyro::platform
