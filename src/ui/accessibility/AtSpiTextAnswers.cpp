#include "ui/accessibility/AtSpiTextAnswers.h"

#include "ui/accessibility/AtSpiCoordinates.h"
#include "ui/accessibility/AtSpiTextAttributeAnswers.h"
#include "ui/accessibility/TextUnits.h"

#include <QAccessible>
#include <QRect>

namespace tallyro::ui {

namespace {

const QLatin1StringView textInterfaceName("org.a11y.atspi.Text");
const QLatin1StringView editableTextInterfaceName("org.a11y.atspi.EditableText");

// The bus's text boundary kinds, by number.
std::optional<TextUnit> unitOf(uint boundaryKind)
{
    switch (boundaryKind) {
    case 0: return TextUnit::Character;
    case 1: return TextUnit::WordStart;
    case 2: return TextUnit::WordEnd;
    case 3: return TextUnit::SentenceStart;
    case 4: return TextUnit::SentenceEnd;
    case 5: return TextUnit::LineStart;
    case 6: return TextUnit::LineEnd;
    default: return std::nullopt;
    }
}

QString wholeText(QAccessibleTextInterface &text)
{
    return text.text(0, text.characterCount());
}

// The text around `offset`, and where it starts and ends; an empty text at -1 where the
// offset isn't in the text. -1 names the text's end, as Qt has always taken it.
QVariantList textAround(QAccessibleTextInterface &text, int offset, uint boundaryKind,
                        TextPlace place)
{
    // The text as a reader is given it: a password field gives none.
    const QString whole = wholeText(text);
    if (offset == -1)
        offset = static_cast<int>(whole.size());
    const std::optional<TextUnit> unit = unitOf(boundaryKind);
    const std::optional<TextSpan> span =
        unit ? textUnitSpan(whole, offset, *unit, place) : std::nullopt;
    if (!span)
        return {QString(), -1, -1};
    return {whole.mid(span->start, span->end - span->start), span->start, span->end};
}

// The character at `offset` as a code point, whole where it takes two UTF-16 units; 0 past
// the text.
int characterAt(QAccessibleTextInterface &text, int offset)
{
    const QString whole = wholeText(text);
    if (offset < 0 || offset >= whole.size())
        return 0;
    const QChar first = whole.at(offset);
    if (first.isHighSurrogate() && offset + 1 < whole.size()
        && whole.at(offset + 1).isLowSurrogate())
        return static_cast<int>(QChar::surrogateToUcs4(first, whole.at(offset + 1)));
    return first.unicode();
}

// The rectangle around the characters from `start` up to `end`, from the first and the last
// character of each line they lie on, between which the line's others lie: one character's
// rectangle may take as long as the text up to it, so a long line's every one takes seconds.
QRect linesRect(QAccessibleTextInterface &text, int start, int end)
{
    QRect extents;
    for (int lineStart = start; lineStart < end;) {
        int unitStart = 0;
        int lineEnd = 0;
        text.textAtOffset(lineStart, QAccessible::LineBoundary, &unitStart, &lineEnd);
        if (lineEnd <= lineStart || lineEnd > end)
            lineEnd = end;
        extents |= text.characterRect(lineStart) | text.characterRect(lineEnd - 1);
        lineStart = lineEnd;
    }
    return extents;
}

// The rectangle around the characters from `start` up to `end` (-1: the text's end), of those
// the text has.
QVariantList rangeExtents(QAccessibleInterface &target, QAccessibleTextInterface &text,
                          int start, int end, uint coordinates)
{
    const int length = text.characterCount();
    if (end == -1 || end > length)
        end = length;
    start = std::max(start, 0);
    if (end <= start)
        return {-1, -1, 0, 0};
    const QRect extents = atSpiRect(target, linesRect(text, start, end), coordinates);
    return {extents.x(), extents.y(), extents.width(), extents.height()};
}

int offsetAtPoint(QAccessibleInterface &target, QAccessibleTextInterface &text, QPoint point,
                  uint coordinates)
{
    return text.offsetAtPoint(qtPoint(target, point, coordinates));
}

AtSpiAnswer answerText(const AtSpiRequest &request, QAccessibleTextInterface &text)
{
    const QString &member = request.member;
    const QVariantList &arguments = request.arguments;
    if (member == QLatin1String("GetTextAtOffset"))
        return textAround(text, arguments.at(0).toInt(), arguments.at(1).toUInt(), TextPlace::At);
    if (member == QLatin1String("GetTextBeforeOffset"))
        return textAround(text, arguments.at(0).toInt(), arguments.at(1).toUInt(),
                          TextPlace::Before);
    if (member == QLatin1String("GetTextAfterOffset"))
        return textAround(text, arguments.at(0).toInt(), arguments.at(1).toUInt(),
                          TextPlace::After);
    if (member == QLatin1String("GetCharacterAtOffset"))
        return QVariantList{characterAt(text, arguments.at(0).toInt())};
    if (member == QLatin1String("GetRangeExtents"))
        return rangeExtents(request.target, text, arguments.at(0).toInt(),
                            arguments.at(1).toInt(), arguments.at(2).toUInt());
    if (member == QLatin1String("GetOffsetAtPoint"))
        return QVariantList{offsetAtPoint(request.target, text,
                                          {arguments.at(0).toInt(), arguments.at(1).toInt()},
                                          arguments.at(2).toUInt())};
    return std::nullopt;
}

// An insertion is refused where its place or its length lies past the text.
AtSpiAnswer answerEditableText(const AtSpiRequest &request, QAccessibleTextInterface &text)
{
    const bool inserts = request.member == QLatin1String("InsertText");
    if (!inserts && request.member != QLatin1String("PasteText"))
        return std::nullopt;
    const int place = request.arguments.at(0).toInt();
    bool fits = place >= 0 && place <= text.characterCount();
    if (inserts) {
        const int length = request.arguments.at(2).toInt();
        fits = fits && length >= 0 && length <= request.arguments.at(1).toString().size();
    }
    if (fits)
        return std::nullopt;
    return QVariantList{false};
}

} // namespace

AtSpiAnswer answerTextRequest(const AtSpiRequest &request)
{
    QAccessibleTextInterface *text = request.target.textInterface();
    if (!text)
        return std::nullopt;
    if (request.interfaceName == textInterfaceName) {
        if (AtSpiAnswer attributes = answerTextAttributes(request, *text))
            return attributes;
        return answerText(request, *text);
    }
    if (request.interfaceName == editableTextInterfaceName)
        return answerEditableText(request, *text);
    return std::nullopt;
}

} // namespace tallyro::ui
