/*
 * Supplies the translated words of the export button and alerts, all under the "ExportTexts"
 * translation context. They are built from a plan's day range and counts, a destination path, or
 * an exception.
 */
#include "app/ExportTexts.h"

#include "history/ErrorText.h"
#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tallyro::app::ExportTexts {

QString confirmationTitle(const ExportPlan &plan, const QLocale &locale)
{
    QString days = plan.days.lowerBound.shortLabel(locale);
    // A range adds an en dash and the upper bound; a single day shows only its short label.
    if (plan.days.lowerBound != plan.days.upperBound)
        days += QStringLiteral(" \u2013 ") + plan.days.upperBound.shortLabel(locale);
    return QCoreApplication::translate("ExportTexts", "Export the statement for %1?").arg(days);
}

QString confirmationMessage(const ExportPlan &plan, const QLocale &locale)
{
    // Zero recorded changes give the nothing-to-export sentence even when estimateFiles is above
    // zero, which matches canExport.
    if (plan.recordCount != 0)
        return plan.summary(locale);
    return QCoreApplication::translate(
        "ExportTexts", "No changes are recorded for this scope, so there's nothing to export.");
}

bool canExport(const ExportPlan &plan)
{
    return plan.recordCount != 0;
}

QString successTitle()
{
    return QCoreApplication::translate("ExportTexts", "Your storage statement is ready.");
}

QString successMessage(const QString &destination)
{
    // Only the destination's file name is shown: made one line, isolated, then quoted.
    return QCoreApplication::translate("ExportTexts",
                                       "Saved as \u201c%1\u201d. It contains file paths, so "
                                       "share it with care.")
        .arg(ui::isolatedName(ui::oneLineName(QFileInfo(destination).fileName())));
}

QString failureText(const std::exception_ptr &error)
{
    QString reason;
    // Rethrows to learn the exception's type. Standard exceptions give their translated text, and
    // anything else gives a generic sentence.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &exception) {
        reason = history::translatedErrorText(exception);
    } catch (...) {
        reason = QCoreApplication::translate("ExportTexts", "An unknown error occurred.");
    }
    return QCoreApplication::translate("ExportTexts", "The statement couldn't be saved. %1")
        .arg(reason);
}

QString buttonTitle(bool isWriting)
{
    // The same function gives ExportButton::follow its idle and writing titles.
    return isWriting ? QCoreApplication::translate("ExportTexts", "Exporting\u2026")
                     : QCoreApplication::translate("ExportTexts", "Export\u2026");
}

QString buttonHelp(bool period)
{
    return period ? QCoreApplication::translate(
                        "ExportTexts", "Export every change in this period as a CSV statement")
                  : QCoreApplication::translate(
                        "ExportTexts", "Export every change on this date as a CSV statement");
}

} // namespace tallyro::app::ExportTexts
