#include "ui/shell/InterfaceTranslations.h"

#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tallyro::shell {

namespace {

// Translators of a right-to-left language translate this as "RTL", all others as "LTR".
const char directionContext[] = "InterfaceTranslations";
const char *const direction[] = QT_TRANSLATE_NOOP3(
    "InterfaceTranslations", "LTR",
    "The direction the interface reads in: RTL for right-to-left languages, else LTR");

// Loads the first translation of `name` for the locale's languages found in the folders and
// installs it; none when there is none.
QTranslator *installFirst(QCoreApplication &application, const QLocale &locale,
                          const QString &name, const QStringList &folders)
{
    for (const QString &folder : folders) {
        auto *translator = new QTranslator(&application);
        if (translator->load(locale, name, QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return translator;
        }
        delete translator;
    }
    return nullptr;
}

// The direction Tallyro's own translation reads in; left to right without one.
Qt::LayoutDirection layoutDirection(const QTranslator *own)
{
    if (own == nullptr)
        return Qt::LeftToRight;
    return own->translate(directionContext, direction[0], direction[1]) == u"RTL"
               ? Qt::RightToLeft
               : Qt::LeftToRight;
}

} // namespace

QStringList InterfaceTranslations::folders()
{
    const QDir program(QCoreApplication::applicationDirPath());
    return {QDir::cleanPath(program.filePath(QStringLiteral("../share/tallyro/translations"))),
            QStringLiteral(TALLYRO_BUILD_TRANSLATIONS_DIR)};
}

QStringList InterfaceTranslations::qtFolders()
{
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

bool InterfaceTranslations::install(QCoreApplication &application, const QLocale &locale,
                                    const QStringList &folders, const QStringList &qtFolders)
{
    installFirst(application, locale, QStringLiteral("qtbase"), qtFolders);
    const QTranslator *own = installFirst(application, locale, QStringLiteral("tallyro"), folders);
    // Qt's catalogue alone would turn the layout around for a language whose texts stay
    // English here; set explicitly, the direction no longer follows installed translators.
    if (qobject_cast<QGuiApplication *>(&application) != nullptr)
        QGuiApplication::setLayoutDirection(layoutDirection(own));
    return own != nullptr;
}

} // namespace tallyro::shell
