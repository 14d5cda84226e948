#pragma once

#include <QString>

class QAbstractButton;
class QTabBar;

namespace tallyro::ui {

// A title that holds a name, as a button, tab or menu item takes it: every "&" doubled, so
// that none marks a shortcut letter and each shows as it stands.
QString literalTitle(const QString &title);

// Shows `title` on the button as it stands and names the button the same: Qt would read the
// doubled marks of literalTitle to screen readers as they are ("P&&1" for "P&1").
void setLiteralTitle(QAbstractButton &button, const QString &title);
// The same for the tab at `index`.
void setLiteralTabTitle(QTabBar &tabs, int index, const QString &title);

} // namespace tallyro::ui
