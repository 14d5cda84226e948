/*
 * Doubles each "&" so a button or tab shows its title as written, while its accessible name keeps
 * the title undoubled.
 */
#include "ui/foundation/LiteralTitle.h"

#include <QAbstractButton>
#include <QTabBar>

namespace tallyro::ui {

QString literalTitle(const QString &title)
{
    // A copy, since replace edits in place.
    return QString(title).replace(u'&', QStringLiteral("&&"));
}

void setLiteralTitle(QAbstractButton &button, const QString &title)
{
    button.setText(literalTitle(title));
    button.setAccessibleName(title);
}

void setLiteralTabTitle(QTabBar &tabs, int index, const QString &title)
{
    tabs.setTabText(index, literalTitle(title));
    tabs.setAccessibleTabName(index, title);
}

} // namespace tallyro::ui
