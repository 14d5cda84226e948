#include "ui/foundation/CapsText.h"

#include <QLocale>

namespace tallyro::ui {

CapsText::CapsText(const QString &text, TLText style, QWidget *parent)
    : StyledText(text, style, parent)
{
}

QString CapsText::displayedText() const
{
    return QLocale().toUpper(text());
}

} // namespace tallyro::ui
