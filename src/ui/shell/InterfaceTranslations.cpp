#include "ui/shell/InterfaceTranslations.h"

#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace tallyro::shell {

namespace {

// Installs the first translation of `name` for the locale's languages found in the folders.
bool installFirst(QCoreApplication &application, const QLocale &locale, const QString &name,
                  const QStringList &folders)
{
    for (const QString &folder : folders) {
        auto *translator = new QTranslator(&application);
        if (translator->load(locale, name, QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
        delete translator;
    }
    return false;
}

} // namespace

QStringList InterfaceTranslations::folders()
{
    const QDir program(QCoreApplication::applicationDirPath());
    return {QDir::cleanPath(program.filePath(QStringLiteral("../share/tallyro/translations"))),
            QStringLiteral(TALLYRO_BUILD_TRANSLATIONS_DIR)};
}

bool InterfaceTranslations::install(QCoreApplication &application, const QLocale &locale,
                                    const QStringList &folders)
{
    installFirst(application, locale, QStringLiteral("qtbase"),
                 {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
    return installFirst(application, locale, QStringLiteral("tallyro"), folders);
}

} // namespace tallyro::shell
