#pragma once

#include "ui/foundation/StyledText.h"
#include "ui/foundation/ThemeColor.h"
#include "ui/frame/OneLineText.h"
#include "ui/frame/ParagraphText.h"

class QVBoxLayout;

namespace tallyro::ui {

// The texts of the location pages in a style and colour, made in one line (oneLineName).
StyledText *lineText(const QString &text, TLText style, ThemeColor color);
ParagraphText *wrappedText(const QString &text, TLText style, ThemeColor color);
// A location's path under its name: shortened to "~" for the home folder and cut in its
// middle when room is short; assistive technology reads the full path.
// A location's or drive's name standing alone: on one line, in its own direction.
StyledText *nameText(const QString &name);

OneLineText *pathText(const QString &path);
// A column without margins filling `owner`, its items `spacing` apart.
QVBoxLayout *stackIn(QWidget *owner, int spacing);

} // namespace tallyro::ui
