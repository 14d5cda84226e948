/*
 * Turns a navigation destination into its translated title and its shortcut text, with titles in
 * the "Destination" translation context.
 */
#include "ui/frame/DestinationTitle.h"

#include <QCoreApplication>
#include <QKeySequence>

namespace tallyro::ui {

QString destinationTitle(app::Destination destination)
{
    switch (destination) {
    case app::Destination::overview:
        return QCoreApplication::translate("Destination", "Overview");
    case app::Destination::activity:
        return QCoreApplication::translate("Destination", "Activity");
    case app::Destination::history:
        return QCoreApplication::translate("Destination", "Storage history");
    case app::Destination::trends:
        return QCoreApplication::translate("Destination", "Trends");
    case app::Destination::locations:
        return QCoreApplication::translate("Destination", "Drives & folders");
    }
    // Reached only with a value outside the listed enumerators; the title is then empty.
    return {};
}

QString destinationShortcutText(app::Destination destination)
{
    // The sequence is parsed from portable text and then written in the platform's native form.
    return QKeySequence(QStringLiteral("Ctrl+") + app::keyEquivalent(destination))
        .toString(QKeySequence::NativeText);
}

} // namespace tallyro::ui
