#pragma once

#include "ui/foundation/StyledText.h"
#include "ui/foundation/ThemeColor.h"
#include "ui/foundation/WrappedText.h"

namespace tallyro::ui {

// The texts of the location pages in a style and colour, made in one line.
StyledText *lineText(const QString &text, TLText style, ThemeColor color);
WrappedText *wrappedText(const QString &text, TLText style, ThemeColor color);

} // namespace tallyro::ui
