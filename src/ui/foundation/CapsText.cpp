/*
 * Shows its text upper-cased by the default locale's rules; only the displayed text changes, while
 * text() keeps the string as written.
 */
#include "ui/foundation/CapsText.h"

#include <QLocale>

namespace tallyro::ui {

CapsText::CapsText(const QString &text, TLText style, QWidget *parent,
                   AccessibleKind accessibleKind)
    : StyledText(text, style, parent, accessibleKind)
{
}

QString CapsText::displayedText() const
{
    return QLocale().toUpper(text());
}

} // namespace tallyro::ui
