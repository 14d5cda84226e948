/*
 * Tests a path parser that accepts only the absolute commands M, L, H, V and Z/z with plain
 * decimal numbers, and tests how GridShape fits a path into a rectangle. describe() turns a parsed
 * path into M/L text, which the table tests compare against expected strings. A seeded loop of
 * random strings checks that every input either parses or throws a ParseError that names some
 * text. The last test parses every drawing the application uses.
 */
#include "ui/foundation/BrandMark.h"
#include "ui/foundation/GridShape.h"
#include "ui/foundation/SVGPath.h"
#include "ui/foundation/SystemSymbol.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace tallyro::ui;
using Kind = SVGPath::ParseError::Kind;

namespace {

// A path's elements as text, e.g. "M3,18 L18,18 L3,18" (closing adds a line to the start).
std::string describe(const QPainterPath &path)
{
    // The parser accepts only straight-line commands, so every element that is not a move is
    // printed as L.
    QStringList parts;
    for (int index = 0; index < path.elementCount(); ++index) {
        const QPainterPath::Element element = path.elementAt(index);
        const QString letter = element.isMoveTo() ? "M" : "L";
        parts << letter + QString::number(element.x) + "," + QString::number(element.y);
    }
    return parts.join(' ').toStdString();
}

} // namespace

TEST(SVGPath, ParsesTheLanguage)
{
    // Numbers after a command repeat it: after M the extra pairs become lines, so "M0 0 1 1 2 2"
    // gives two lines. A path that starts with L begins at the origin. A minus sign alone
    // separates numbers ("M1-2"), and ".5" and "5." are valid numbers. Several Unicode line and
    // page separators count as whitespace. In "M1 1 H2 3", H takes 2 and then 3, keeping y = 1.
    const std::vector<std::pair<QString, QString>> cases{
        {"", ""},
        {" \n,\r\n\u2028 ", ""},
        {"M3 18 H18 V22 H3 Z", "M3,18 L18,18 L18,22 L3,22 L3,18"},
        {"M130 12 L238 74 V174 L130 236 L22 174 V74 Z",
         "M130,12 L238,74 L238,174 L130,236 L22,174 L22,74 L130,12"},
        {"M0 0 1 1 2 2", "M0,0 L1,1 L2,2"},
        {"L1 1 2 2", "M0,0 L1,1 L2,2"},
        {"M1-2", "M1,-2"},
        {"M.5,5. L-.25 3", "M0.5,5 L-0.25,3"},
        {"M1 1H5V7", "M1,1 L5,1 L5,7"},
        {"M1 1 H2 3", "M1,1 L2,1 L3,1"},
        // After a close, H and V keep the coordinates last read; the next line starts a new
        // subpath at the closed one's start.
        {"M0 0 L4 0 L4 4 z H9", "M0,0 L4,0 L4,4 L0,0 M0,0 L9,4"},
        {"M1\u000b2\u000c3\u00854\u2029", "M1,2 L3,4"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(describe(SVGPath::parse(text)), expected.toStdString()) << text.toStdString();
}

TEST(SVGPath, RejectsWhatLiesOutsideTheLanguage)
{
    const std::vector<std::tuple<QString, Kind, QString>> cases{
        {"m1 2", Kind::unsupportedCommand, "m"},
        {"M1 2 l3 4", Kind::unsupportedCommand, "l"},
        {"h1", Kind::unsupportedCommand, "h"},
        {"v1", Kind::unsupportedCommand, "v"},
        {"M1 2 C3 4", Kind::unsupportedCommand, "C"},
        {"5", Kind::unsupportedCommand, "5"},
        {"\tM1 2", Kind::unsupportedCommand, "\t"},
        {"M1 2 Z\t", Kind::unsupportedCommand, "\t"},
        {"M\u0301 1 2", Kind::unsupportedCommand, "M\u0301"},
        {"M1 2 \u0301", Kind::unsupportedCommand, " \u0301"},
        {"M1", Kind::missingNumber, "M"},
        {"M1 L2 3", Kind::missingNumber, "M"},
        {"M-", Kind::missingNumber, "M"},
        {"M.", Kind::missingNumber, "M"},
        {"M0.5.5 1", Kind::missingNumber, "M"},
        {"M1\t2", Kind::missingNumber, "M"},
        {"M+1 2", Kind::missingNumber, "M"},
        {"M1e5 2", Kind::missingNumber, "M"},
        {"L1 2 3", Kind::missingNumber, "L"},
        {"M1 2 H", Kind::missingNumber, "H"},
        {"V-", Kind::missingNumber, "V"},
        {"M\u0663 1", Kind::missingNumber, "M"},
        {"M" + QString(400, '9') + " 1", Kind::missingNumber, "M"},
    };
    // A parse that returns is itself a failure here. A parse that throws must give an error equal
    // to the expected kind and text.
    for (const auto &[text, kind, character] : cases) {
        try {
            SVGPath::parse(text);
            ADD_FAILURE() << "parsed: " << text.toStdString();
        } catch (const SVGPath::ParseError &error) {
            EXPECT_EQ(error, SVGPath::ParseError(kind, character)) << text.toStdString();
        }
    }
    // parseOrEmpty turns the same error into an empty path instead of throwing.
    EXPECT_TRUE(SVGPath::parseOrEmpty("M1").isEmpty());
}

TEST(SVGPath, ArbitraryInputEitherParsesOrFailsWithOneOfTheTwoErrors)
{
    // The fixed seed makes every run draw the same 6000 strings, so a failure can be reproduced.
    QRandomGenerator random(20261214);
    const QString alphabet = "MLHVZzmC0123456789.-, \t\n\r\u2028\u0663\u0301";
    for (int round = 0; round < 6000; ++round) {
        // Near-miss strings of the language's own characters, random bytes read as UTF-8,
        // and random UTF-16 units (lone surrogates included).
        QString text;
        const int length = random.bounded(24);
        if (round % 3 == 0) {
            for (int index = 0; index < length; ++index)
                text += alphabet.at(random.bounded(alphabet.size()));
        } else if (round % 3 == 1) {
            QByteArray bytes;
            for (int index = 0; index < length; ++index)
                bytes += char(random.bounded(256));
            // fromUtf8 turns invalid byte sequences into replacement characters, so this round
            // still reaches the parser as ordinary text.
            text = QString::fromUtf8(bytes);
        } else {
            for (int index = 0; index < length; ++index)
                text += QChar(char16_t(random.bounded(0x10000)));
        }
        try {
            SVGPath::parse(text);
        } catch (const SVGPath::ParseError &error) {
            // Any exception other than ParseError escapes and fails the test. A ParseError must
            // always name some text.
            EXPECT_FALSE(error.character().isEmpty());
        }
    }
}

TEST(GridShape, FitsAndCentresThePath)
{
    QPainterPath square;
    square.addRect(0, 0, 40, 40);
    const GridShape shape{square, QSizeF(40, 40)};
    // A 40 by 40 square in a 100 by 60 rectangle scales by the smaller ratio, 60 / 40 = 1.5, to 60
    // by 60 and is centred horizontally at x = (100 − 60) / 2 = 20. In a 40 by 100 rectangle it
    // scales by 1 and sits at y = 10 + (100 − 40) / 2 = 40.
    EXPECT_EQ(shape.pathIn(QRectF(0, 0, 100, 60)).boundingRect(), QRectF(20, 0, 60, 60));
    EXPECT_EQ(shape.pathIn(QRectF(10, 10, 40, 100)).boundingRect(), QRectF(10, 40, 40, 40));
    // An empty rectangle, or a grid of zero width, reduces the path to a zero-size box at the
    // rectangle's top-left corner.
    EXPECT_EQ(shape.pathIn(QRectF(5, 7, 0, 0)).boundingRect(), QRectF(5, 7, 0, 0));
    EXPECT_EQ((GridShape{square, QSizeF(0, 40)}.pathIn(QRectF(5, 7, 10, 10)).boundingRect()),
              QRectF(5, 7, 0, 0));
}

// An unknown name gives an empty outline, as the last line shows. Every listed name must therefore
// give a non-empty outline to count as drawn.
TEST(SVGPath, EveryDrawingOfTheApplicationParses)
{
    // A typo would make a drawing vanish without a word; catch it here.
    for (const QString &name : SystemSymbol::names())
        EXPECT_FALSE(SystemSymbol::outline(name).isEmpty()) << name.toStdString();
    EXPECT_NO_THROW(SVGPath::parse(BrandMark::glyphPath));
    EXPECT_NO_THROW(SVGPath::parse(BrandMark::barPath));
    EXPECT_TRUE(SystemSymbol::outline("no.such.symbol").isEmpty());
}
