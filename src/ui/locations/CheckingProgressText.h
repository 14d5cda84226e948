#pragma once

#include "app/CheckActivity.h"

#include <QLocale>
#include <QString>

namespace tallyro::ui {

// The setup page's line under the location being checked: "12,345 files · 1.2 GB · 2:07".
QString checkingProgressText(const app::CheckActivity &activity,
                             const QLocale &locale = QLocale());

} // namespace tallyro::ui
