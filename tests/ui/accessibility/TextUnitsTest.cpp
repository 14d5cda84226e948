// How a text is read by character, word, sentence and line around an offset.
#include "ui/accessibility/TextUnits.h"

#include <gtest/gtest.h>

#include <QString>

#include <vector>

using namespace tallyro::ui;

namespace {

struct UnitCase {
    QString text;
    int offset;
    TextUnit unit;
    TextPlace place;
    QString expected;
    TextSpan span;
};

void PrintTo(const UnitCase &c, std::ostream *out)
{
    *out << '"' << c.text.toStdString() << "\" at " << c.offset << " unit "
         << static_cast<int>(c.unit) << " place " << static_cast<int>(c.place);
}

class TextUnitCases : public testing::TestWithParam<UnitCase> {};

using enum TextUnit;
using enum TextPlace;

const QString musicFiles = QStringLiteral("music files");
const QString twoSentences = QStringLiteral("Hello there. Bye now.");
const QString twoLines = QStringLiteral("one\ntwo");

} // namespace

TEST_P(TextUnitCases, ReadsTheUnitAroundTheOffset)
{
    const UnitCase &c = GetParam();
    const std::optional<TextSpan> span = textUnitSpan(c.text, c.offset, c.unit, c.place);
    ASSERT_TRUE(span.has_value());
    EXPECT_EQ(*span, c.span);
    EXPECT_EQ(c.text.mid(span->start, span->end - span->start), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextUnitCases,
    testing::Values(
        // A word read from its start takes the spaces after it along; at the end, the last.
        UnitCase{musicFiles, 0, WordStart, At, "music ", {0, 6}},
        UnitCase{musicFiles, 5, WordStart, At, "music ", {0, 6}},
        UnitCase{musicFiles, 6, WordStart, At, "files", {6, 11}},
        UnitCase{musicFiles, 11, WordStart, At, "files", {6, 11}},
        UnitCase{musicFiles, 6, WordStart, Before, "music ", {0, 6}},
        UnitCase{musicFiles, 3, WordStart, Before, "", {0, 0}},
        UnitCase{musicFiles, 0, WordStart, After, "files", {6, 11}},
        UnitCase{musicFiles, 6, WordStart, After, "", {11, 11}},
        // Read to its end, a word takes the spaces before it along.
        UnitCase{musicFiles, 0, WordEnd, At, "music", {0, 5}},
        UnitCase{musicFiles, 5, WordEnd, At, "music", {0, 5}},
        UnitCase{musicFiles, 6, WordEnd, At, " files", {5, 11}},
        UnitCase{musicFiles, 11, WordEnd, Before, "music", {0, 5}},
        // Where no word starts or ends: at the start before a slash or a tilde, at the end.
        UnitCase{"/music", 0, WordStart, At, "/", {0, 1}},
        UnitCase{"/music", 6, WordStart, At, "music", {1, 6}},
        UnitCase{"/music", 0, WordEnd, At, "/music", {0, 6}},
        UnitCase{"~/Music", 0, WordStart, At, "~/", {0, 2}},
        UnitCase{"~/Music", 7, WordStart, Before, "~/", {0, 2}},
        UnitCase{"12/17/2026", 10, WordStart, At, "2026", {6, 10}},
        UnitCase{"12/17/2026", 0, WordStart, After, "17/", {3, 6}},
        // A character is what shows as one, accents and all; past the last there is none.
        UnitCase{musicFiles, 0, Character, At, "m", {0, 1}},
        UnitCase{musicFiles, 11, Character, At, "", {11, 11}},
        UnitCase{musicFiles, 11, Character, Before, "s", {10, 11}},
        UnitCase{musicFiles, 10, Character, After, "", {11, 11}},
        UnitCase{QStringLiteral("e\u0301t\u00e9"), 0, Character, At, QStringLiteral("e\u0301"),
                 {0, 2}},
        UnitCase{QStringLiteral("e\u0301t\u00e9"), 2, Character, Before, QStringLiteral("e\u0301"),
                 {0, 2}},
        // Sentences, and lines, each anchored at its start or its end.
        UnitCase{twoSentences, 0, SentenceStart, At, "Hello there. ", {0, 13}},
        UnitCase{twoSentences, 13, SentenceStart, At, "Bye now.", {13, 21}},
        UnitCase{twoSentences, 13, SentenceEnd, At, " Bye now.", {12, 21}},
        UnitCase{twoSentences, 13, SentenceEnd, Before, "Hello there.", {0, 12}},
        UnitCase{twoLines, 0, LineStart, At, "one\n", {0, 4}},
        UnitCase{twoLines, 4, LineStart, At, "two", {4, 7}},
        UnitCase{twoLines, 0, LineStart, After, "two", {4, 7}},
        UnitCase{twoLines, 0, LineEnd, At, "one", {0, 3}},
        UnitCase{twoLines, 5, LineEnd, At, "\ntwo", {3, 7}},
        UnitCase{musicFiles, 4, LineStart, At, musicFiles, {0, 11}},
        // An empty text has no unit, only its one offset.
        UnitCase{"", 0, WordStart, At, "", {0, 0}},
        UnitCase{"", 0, Character, Before, "", {0, 0}},
        UnitCase{"", 0, LineEnd, After, "", {0, 0}}));

TEST(TextUnits, AnOffsetOutsideTheTextHasNoUnit)
{
    for (const int offset : {-1, 12, 1000})
        EXPECT_FALSE(textUnitSpan(musicFiles, offset, WordStart, At).has_value()) << offset;
    EXPECT_FALSE(textUnitSpan(QString(), 1, Character, At).has_value());
}

// At every offset of every text, by every unit, the unit there holds the offset and the ones
// before and after it lie on either side; reading on from each unit's end goes through the
// whole text, a unit at a time, and comes to its end.
TEST(TextUnits, EveryOffsetOfATextHasItsUnitsAndReadingOnComesToTheEnd)
{
    const std::vector<QString> texts{musicFiles,        "/music", "~/Music", "", "12/17/2026",
                                     twoSentences,      twoLines, "  ",      "a",
                                     QStringLiteral("\U0001F600 x\n\n")};
    for (const QString &text : texts) {
        const int length = static_cast<int>(text.size());
        for (const TextUnit unit :
             {Character, WordStart, WordEnd, SentenceStart, SentenceEnd, LineStart, LineEnd}) {
            SCOPED_TRACE(testing::Message() << '"' << text.toStdString() << "\" unit "
                                            << static_cast<int>(unit));
            for (int offset = 0; offset <= length; ++offset) {
                const auto at = textUnitSpan(text, offset, unit, At);
                const auto before = textUnitSpan(text, offset, unit, Before);
                const auto after = textUnitSpan(text, offset, unit, After);
                ASSERT_TRUE(at && before && after) << offset;
                EXPECT_TRUE(at->start <= offset && offset <= at->end) << offset;
                EXPECT_TRUE(0 <= before->start && before->start <= before->end
                            && before->end <= at->start)
                    << offset;
                EXPECT_TRUE(at->end <= after->start && after->start <= after->end
                            && after->end <= length)
                    << offset;
            }
            // A unit read from its start holds its start; one read to its end, its end.
            const bool fromStart = unit == Character || unit == WordStart
                || unit == SentenceStart || unit == LineStart;
            std::optional<TextSpan> unitRead = textUnitSpan(text, 0, unit, At);
            QString read;
            for (int step = 0; step <= length && unitRead->start < unitRead->end; ++step) {
                read += text.mid(unitRead->start, unitRead->end - unitRead->start);
                const int held = fromStart ? unitRead->start : unitRead->end;
                unitRead = textUnitSpan(text, held, unit, After);
            }
            EXPECT_EQ(read, text);
        }
    }
}
