#include "history/FullStops.h"

#include <QRegularExpression>

namespace tallyro::history {

QString withoutDoubledFullStops(QString sentence)
{
    // Only a letter's point doubles up; an ellipsis written as three points stays.
    static const QRegularExpression doubled(QStringLiteral("(\\p{L})\\.\\.(?!\\.)"));
    return sentence.replace(doubled, QStringLiteral("\\1."));
}

} // namespace tallyro::history
