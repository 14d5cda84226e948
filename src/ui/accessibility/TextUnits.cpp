#include "ui/accessibility/TextUnits.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace tallyro::ui {

namespace {

using Marks = std::vector<int>;

bool isLineBreak(QChar character)
{
    return character == QChar::LineFeed || character == QChar::ParagraphSeparator
        || character == QChar::LineSeparator;
}

// Every boundary of `type` whose reasons `wanted` accepts. Each step must move forward, so a
// finder that fails to can't keep the walk going.
template<typename Accept>
void addBoundaries(Marks &marks, QStringView text, QTextBoundaryFinder::BoundaryType type,
                   Accept wanted)
{
    QTextBoundaryFinder finder(type, text);
    for (qsizetype at = 0;;) {
        if (wanted(finder.boundaryReasons()))
            marks.push_back(static_cast<int>(at));
        const qsizetype next = finder.toNextBoundary();
        if (next <= at) // past the end, or a finder that stays put
            return;
        at = next;
    }
}

// Where a sentence ends before the spaces that follow it.
void addSentenceEnds(Marks &marks, QStringView text)
{
    Marks boundaries;
    addBoundaries(boundaries, text, QTextBoundaryFinder::Sentence,
                  [](QTextBoundaryFinder::BoundaryReasons) { return true; });
    int previous = 0;
    for (int boundary : boundaries) {
        int end = boundary;
        while (end > previous && text.at(end - 1).isSpace())
            --end;
        marks.push_back(end);
        previous = boundary;
    }
}

// The offsets that delimit the units: besides the text's start and end, a unit's start for a
// unit anchored at its start, its end otherwise.
Marks unitMarks(QStringView text, TextUnit unit)
{
    Marks marks{0, static_cast<int>(text.size())};
    const auto all = [](QTextBoundaryFinder::BoundaryReasons) { return true; };
    switch (unit) {
    case TextUnit::Character:
        addBoundaries(marks, text, QTextBoundaryFinder::Grapheme, all);
        break;
    case TextUnit::WordStart:
        addBoundaries(marks, text, QTextBoundaryFinder::Word, [](auto reasons) {
            return reasons.testFlag(QTextBoundaryFinder::StartOfItem);
        });
        break;
    case TextUnit::WordEnd:
        addBoundaries(marks, text, QTextBoundaryFinder::Word, [](auto reasons) {
            return reasons.testFlag(QTextBoundaryFinder::EndOfItem);
        });
        break;
    case TextUnit::SentenceStart:
        addBoundaries(marks, text, QTextBoundaryFinder::Sentence, all);
        break;
    case TextUnit::SentenceEnd:
        addSentenceEnds(marks, text);
        break;
    case TextUnit::LineStart:
    case TextUnit::LineEnd:
        for (int at = 0; at < text.size(); ++at) {
            if (isLineBreak(text.at(at)))
                marks.push_back(unit == TextUnit::LineStart ? at + 1 : at);
        }
        break;
    }
    std::sort(marks.begin(), marks.end());
    marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
    return marks;
}

bool isAnchoredAtStart(TextUnit unit)
{
    return unit == TextUnit::Character || unit == TextUnit::WordStart
        || unit == TextUnit::SentenceStart || unit == TextUnit::LineStart;
}

// The unit that holds `offset`; `marks` holds at least the start and the end of a text that
// isn't empty.
TextSpan unitHolding(const Marks &marks, int offset, TextUnit unit)
{
    const int length = marks.back();
    if (unit == TextUnit::Character && offset == length)
        return {length, length};
    if (isAnchoredAtStart(unit)) {
        // At the text's end, the last unit still holds the offset.
        auto after = std::upper_bound(marks.begin(), marks.end(), offset);
        if (after == marks.end())
            --after;
        return {*std::prev(after), *after};
    }
    auto end = std::lower_bound(marks.begin(), marks.end(), offset);
    if (end == marks.begin())
        ++end;
    return {*std::prev(end), *end};
}

} // namespace

std::optional<TextSpan> textUnitSpan(QStringView text, int offset, TextUnit unit,
                                     TextPlace place)
{
    const int length = static_cast<int>(text.size());
    if (offset < 0 || offset > length)
        return std::nullopt;
    if (length == 0)
        return TextSpan{};

    const Marks marks = unitMarks(text, unit);
    const TextSpan held = unitHolding(marks, offset, unit);
    switch (place) {
    case TextPlace::At:
        return held;
    case TextPlace::Before: {
        if (held.start == 0)
            return TextSpan{};
        const auto start = std::lower_bound(marks.begin(), marks.end(), held.start);
        return TextSpan{*std::prev(start), held.start};
    }
    case TextPlace::After: {
        if (held.end == length)
            return TextSpan{length, length};
        const auto next = std::upper_bound(marks.begin(), marks.end(), held.end);
        return TextSpan{held.end, *next};
    }
    }
    return std::nullopt;
}

} // namespace tallyro::ui
