/*
 * Factories for the location pages' text widgets, each giving its text a style and colour. The
 * line, name and path helpers pass their text through oneLineName first. stackIn gives a widget a
 * vertical layout without margins.
 */
#include "ui/locations/TextViews.h"

#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"
#include "ui/locations/DisplayPath.h"

#include <QVBoxLayout>

namespace tallyro::ui {

StyledText *lineText(const QString &text, TLText style, ThemeColor color)
{
    auto *view = new StyledText(oneLineName(text), style);
    view->setColor(color);
    return view;
}

StyledText *nameText(const QString &name)
{
    auto *view = new StyledText(isolatedName(oneLineName(name)), TLText::bodyEmphasis);
    view->setColor(ThemeColor::ink());
    return view;
}

ParagraphText *wrappedText(const QString &text, TLText style, ThemeColor color)
{
    return new ParagraphText(text, style, color);
}

OneLineText *pathText(const QString &path)
{
    // The visible text is the display form of the path, isolated for direction and elided in the
    // middle; the accessible name set below gets the full path, only made single-line.
    auto *view = new OneLineText(isolatedPath(oneLineName(displayPath(path))),
                                 TLText::caption, nullptr, Qt::ElideMiddle);
    view->setColor(ThemeColor::inkSecondary());
    view->setAccessibleName(oneLineName(path));
    return view;
}

QVBoxLayout *stackIn(QWidget *owner, int spacing)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

} // namespace tallyro::ui
