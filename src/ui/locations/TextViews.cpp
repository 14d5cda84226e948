#include "ui/locations/TextViews.h"

namespace tallyro::ui {

StyledText *lineText(const QString &text, TLText style, ThemeColor color)
{
    auto *view = new StyledText(text, style);
    view->setColor(color);
    return view;
}

WrappedText *wrappedText(const QString &text, TLText style, ThemeColor color)
{
    auto *view = new WrappedText(text, style);
    view->setColor(color);
    return view;
}

} // namespace tallyro::ui
