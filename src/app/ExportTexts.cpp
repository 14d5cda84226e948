#include "app/ExportTexts.h"

#include <QFileInfo>

namespace tallyro::app::ExportTexts {

QString confirmationTitle(const ExportPlan &plan, const QLocale &locale)
{
    QString days = plan.days.lowerBound.shortLabel(locale);
    if (plan.days.lowerBound != plan.days.upperBound)
        days += QStringLiteral(" \u2013 ") + plan.days.upperBound.shortLabel(locale);
    return QStringLiteral("Export the statement for ") + days + u'?';
}

QString confirmationMessage(const ExportPlan &plan, const QLocale &locale)
{
    if (plan.recordCount != 0)
        return plan.summary(locale);
    return QStringLiteral("No changes are recorded for this scope, so there's nothing to export.");
}

bool canExport(const ExportPlan &plan)
{
    return plan.recordCount != 0;
}

QString successTitle()
{
    return QStringLiteral("Your storage statement is ready.");
}

QString successMessage(const QString &destination)
{
    return QStringLiteral("Saved as \u201c") + QFileInfo(destination).fileName()
        + QStringLiteral("\u201d. It contains file paths, so share it with care.");
}

QString failureText(const std::exception_ptr &error)
{
    QString reason;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &exception) {
        reason = QString::fromUtf8(exception.what());
    } catch (...) {
        reason = QStringLiteral("An unknown error occurred.");
    }
    return QStringLiteral("The statement couldn't be saved. ") + reason;
}

QString buttonTitle(bool isWriting)
{
    return isWriting ? QStringLiteral("Exporting\u2026") : QStringLiteral("Export\u2026");
}

QString buttonHelp(bool period)
{
    return period ? QStringLiteral("Export every change in this period as a CSV statement")
                  : QStringLiteral("Export every change on this date as a CSV statement");
}

} // namespace tallyro::app::ExportTexts
