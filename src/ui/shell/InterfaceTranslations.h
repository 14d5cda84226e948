#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

namespace tallyro::shell {

// Loads the interface's translation for the user's languages, and Qt's own translation for
// the texts of its standard dialogs. A language without a translation keeps the source texts.
class InterfaceTranslations {
public:
    // Where translations are looked for, first match first: the installed program's
    // share/tallyro/translations, then the build's translations folder.
    static QStringList folders();
    // Where Qt's own translations are installed.
    static QStringList qtFolders();
    // Installs into the application the translators found for the locale's languages in the
    // folders; they live as long as the application. A GUI application's layout takes the
    // direction of Tallyro's own translation, whatever Qt's says. Returns whether Tallyro's
    // own was found.
    static bool install(QCoreApplication &application, const QLocale &locale = QLocale(),
                        const QStringList &folders = InterfaceTranslations::folders(),
                        const QStringList &qtFolders = InterfaceTranslations::qtFolders());
};

} // namespace tallyro::shell
