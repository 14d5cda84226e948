#pragma once

#include "app/ExportPlan.h"

#include <QLocale>
#include <QString>

#include <exception>

namespace tallyro::app::ExportTexts {

// The words of the export button and the export alerts.

// "Export the statement for Mar 7?" or "… for Mar 1 – Mar 7?".
QString confirmationTitle(const ExportPlan &plan, const QLocale &locale = QLocale());
// The plan's summary, or why there is nothing to export.
QString confirmationMessage(const ExportPlan &plan, const QLocale &locale = QLocale());
// Only a plan with recorded changes can be exported; estimates alone are not enough.
bool canExport(const ExportPlan &plan);

QString successTitle();
QString successMessage(const QString &destination);
// "The statement couldn't be saved. " and the error's own sentence.
QString failureText(const std::exception_ptr &error);

QString buttonTitle(bool isWriting);
QString buttonHelp(bool period);

} // namespace tallyro::app::ExportTexts
