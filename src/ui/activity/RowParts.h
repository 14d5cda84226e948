#pragma once

#include "ui/foundation/TLText.h"
#include "ui/foundation/ThemeColor.h"

#include <QString>

class QBoxLayout;
class QWidget;

namespace tallyro::ui {

class StyledText;

// Small pieces the explorer's rows share.
namespace RowParts {

// A text the row's own spoken label already carries, so screen readers pass over it.
StyledText *quietText(const QString &text, TLText style, ThemeColor color);
// A column of a fixed width scaled by the text size, its content aligned as given.
QWidget *fixedColumn(QWidget *content, double width, double textScale, Qt::Alignment alignment);
// The name and place column that takes every free point: `second` may be empty (no line).
QWidget *nameColumn(const QString &first, TLText firstStyle, const QString &second);
// The same column with a line of its own under the name.
QWidget *nameColumn(const QString &first, TLText firstStyle, StyledText *second);

} // namespace RowParts

} // namespace tallyro::ui
