/*
 * Wraps text in Unicode isolate marks only when the layout is right to left. Paths get LRI,
 * forcing a left-to-right run; names get FSI, taking the direction of their first strong letter.
 */
#include "ui/foundation/IsolatedText.h"

namespace tallyro::ui {

namespace {

constexpr char16_t leftToRightIsolate = u'\u2066';
constexpr char16_t firstStrongIsolate = u'\u2068';
constexpr char16_t popDirectionalIsolate = u'\u2069';

QString isolated(const QString &text, char16_t opening, Qt::LayoutDirection direction)
{
    if (direction != Qt::RightToLeft)
        return text;
    // For example, "a/b" comes back two characters longer, as the opening mark, "a/b", then PDI.
    return QChar(opening) + text + QChar(popDirectionalIsolate);
}

} // namespace

QString isolatedPath(const QString &path, Qt::LayoutDirection direction)
{
    return isolated(path, leftToRightIsolate, direction);
}

QString isolatedName(const QString &name, Qt::LayoutDirection direction)
{
    return isolated(name, firstStrongIsolate, direction);
}

} // namespace tallyro::ui
