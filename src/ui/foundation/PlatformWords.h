#pragma once

#include <QString>
#include <QStringView>

#include <array>

namespace tallyro::ui {

// A phrase that names the original platform, and how it is said on a Linux desktop.
struct PlatformWord {
    QStringView original;
    QStringView linuxTerm;
};

// Every phrase the texts take from the original platform. Longer phrases come before the
// shorter ones they contain, so that a menu command keeps its title case.
inline constexpr std::array platformWords{
    PlatformWord{u"Open Nearest Folder in Finder", u"Open Nearest Folder in File Manager"},
    PlatformWord{u"Open Folder in Finder", u"Open Folder in File Manager"},
    PlatformWord{u"Open in Finder", u"Open in File Manager"},
    PlatformWord{u"Reveal in Finder", u"Reveal in File Manager"},
    PlatformWord{u"Show in Finder", u"Show in File Manager"},
    PlatformWord{u"Finder's", u"the file manager's"},
    PlatformWord{u"Finder", u"the file manager"},
    PlatformWord{u"this Mac", u"this computer"},
    PlatformWord{u"This Mac", u"This computer"},
    PlatformWord{u"your Mac account", u"your user account"},
    PlatformWord{u"your Mac", u"your computer"},
    PlatformWord{u"Your Mac", u"Your computer"},
    PlatformWord{u"System Settings", u"Settings"},
    PlatformWord{u"the menu bar", u"the tray"},
    PlatformWord{u"menu bar", u"tray"},
    PlatformWord{u"macOS", u"Linux"},
    PlatformWord{u"Time Machine", u"backup"},
    PlatformWord{u"iCloud", u"cloud"},
    PlatformWord{u"Spotlight", u"search"},
};

// The text with every phrase of the table said in Linux terms; other words stay as written.
QString inLinuxTerms(QString text);

} // namespace tallyro::ui
