/*
 * Shows a byte change whose sign and colour follow whether it is positive, negative or zero, and
 * whose accessible name is a spoken phrase. setBytes keeps text, colour and name in step.
 */
#include "ui/foundation/SignedBytes.h"

#include "history/ByteFormat.h"

namespace tallyro::ui {

SignedBytes::SignedBytes(std::int64_t bytes, TLText style, QWidget *parent)
    : StyledText(QString(), style, parent)
{
    setBytes(bytes);
}

void SignedBytes::setBytes(std::int64_t bytes)
{
    setText(signedText(bytes));
    setColor(signedColor(bytes));
    setAccessibleName(history::signedChangePhrase(bytes));
}

QString SignedBytes::signedText(std::int64_t bytes)
{
    QString sign;
    // Zero takes neither branch, so 0 shows only the formatted number, with no sign.
    if (bytes >= 1)
        sign = QStringLiteral("+");
    else if (bytes < 0)
        sign = QStringLiteral("\u2212");
    return sign + history::formatBytes(bytes);
}

ThemeColor SignedBytes::signedColor(std::int64_t bytes)
{
    // The colour follows the same three cases as signedText, so the sign and the colour always
    // agree.
    if (bytes >= 1)
        return ThemeColor::growthInk();
    if (bytes < 0)
        return ThemeColor::reductionInk();
    return ThemeColor::ink();
}

} // namespace tallyro::ui
