#pragma once

#include <QStringView>

#include <optional>

namespace tallyro::ui {

// The units a screen reader reads a text by, as the accessibility bus names them. A unit
// anchored at its start runs from one start to the next, taking the gap after it along (a word
// and the spaces after it); one anchored at its end runs from the end before it, taking the gap
// before it along.
enum class TextUnit {
    Character,
    WordStart,
    WordEnd,
    SentenceStart,
    SentenceEnd,
    LineStart,
    LineEnd,
};

// Which unit of a text, seen from an offset: the one before the one there, the one there, or
// the one after it.
enum class TextPlace { Before, At, After };

// Offsets in the text's UTF-16 units, as the rest of the text requests count them; `end` is
// past the unit's last character.
struct TextSpan {
    int start = 0;
    int end = 0;

    friend bool operator==(const TextSpan &, const TextSpan &) = default;
};

// The span of the unit at `place` from `offset`, which may be anywhere from 0 to the text's
// length: empty at the text's edges, where there is no unit there. None for an offset
// outside the text.
std::optional<TextSpan> textUnitSpan(QStringView text, int offset, TextUnit unit,
                                     TextPlace place);

} // namespace tallyro::ui
