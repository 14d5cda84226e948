#pragma once

#include <QFontMetricsF>
#include <QString>

namespace tallyro::ui {

// The detail line "path · count" cut to a width. Only the path gives way (shortened in its
// middle, so both ends stay readable): a figure cut in half reads as a different figure.
// When even the count alone is too wide it is still returned whole.
QString fitPathBeforeCount(const QString &path, const QString &count,
                           const QFontMetricsF &metrics, qreal width);

} // namespace tallyro::ui
