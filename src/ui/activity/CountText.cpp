/*
 * Uses the singular only for exactly 1: "file" words for estimates and "change" words otherwise,
 * with the number grouped by the current locale.
 */
#include "ui/activity/CountText.h"

#include <QLocale>

namespace tallyro::ui {

QString CountText::of(std::int64_t count, bool isEstimate)
{
    QString word;
    if (isEstimate)
        word = count == 1 ? tr("file") : tr("files");
    else
        word = count == 1 ? tr("change") : tr("changes");
    return tr("%1 %2").arg(QLocale().toString(count), word);
}

} // namespace tallyro::ui
