/*
 * Parses straight-line path text into a QPainterPath. Reader first splits the text into graphemes,
 * then hands out separators, numbers and commands one grapheme at a time. parse walks the commands
 * and keeps the current point, so H and V can reuse the other coordinate. Each command repeats
 * while another number follows it. Errors are thrown as ParseError naming the command that was
 * read, and parseOrEmpty turns them into an empty path.
 */
#include "ui/foundation/SVGPath.h"

#include <QTextBoundaryFinder>

#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <vector>

namespace tallyro::ui {

namespace {

// A character is one grapheme (a carriage return and line feed together are one). Line
// breaks and numerals are recognised by the grapheme's first scalar; the space and the comma
// only as themselves, so a space carrying a combining mark is not a separator.
char32_t firstScalar(const QString &character)
{
    // A surrogate pair is joined into one code point; otherwise the first UTF-16 unit is the
    // scalar. Reader never stores an empty grapheme, so at(0) is always in range.
    if (character.size() > 1 && character.at(0).isHighSurrogate()
        && character.at(1).isLowSurrogate())
        return QChar::surrogateToUcs4(character.at(0), character.at(1));
    return character.at(0).unicode();
}

bool isSeparator(const QString &character)
{
    // The whole grapheme is compared, so only a bare space or comma matches here.
    if (character == QLatin1String(" ") || character == QLatin1String(","))
        return true;
    switch (firstScalar(character)) {
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case U'\u0085':
    case U'\u2028':
    case U'\u2029':
        return true;
    default:
        return false;
    }
}

bool isNumeric(const QString &character)
{
    // QChar::isNumber accepts any Unicode number, so a non-ASCII digit is collected by
    // Reader::number and then rejected by convertDecimal as a missing number.
    return QChar::isNumber(firstScalar(character));
}

bool startsNumber(const QString &character)
{
    // A number may begin with a minus or a point, so in "L 1 2 .5 3" the ".5" starts a second
    // pair.
    return character == QLatin1String("-") || character == QLatin1String(".")
           || isNumeric(character);
}

// Only plain ASCII digits with at most one point convert; the result must be finite.
std::optional<double> convertDecimal(const QString &text)
{
    // Example: "-1.5" counts 2 digits and 1 point and converts; "-" alone has no digits and
    // "1.2.3" has two points, so both are refused. A minus anywhere but first is refused too.
    int digits = 0;
    int points = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar character = text.at(index);
        if (character == QLatin1Char('-') && index == 0)
            continue;
        if (character == QLatin1Char('.'))
            ++points;
        else if (character >= QLatin1Char('0') && character <= QLatin1Char('9'))
            ++digits;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1)
        return std::nullopt;
    // The process locale may use a decimal comma; the drawings are written with a point.
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    // Only ASCII characters pass the loop above, so the Latin-1 conversion loses nothing.
    const QByteArray bytes = text.toLatin1();
    const double value = strtod_l(bytes.constData(), nullptr, cLocale);
    // A long enough run of digits overflows to infinity and is refused here rather than drawn.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

class Reader
{
public:
    explicit Reader(const QString &text)
    {
        // Graphemes keep a carriage return and line feed together and keep combining marks on
        // their base, which the separator and numeral tests rely on.
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        qsizetype start = 0;
        for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
            // The guard keeps every stored character non-empty.
            if (end > start)
                m_characters.push_back(text.mid(start, end - start));
            start = end;
        }
    }

    // peek and take index without a check, so callers test atEnd first.
    bool atEnd() const { return m_position >= m_characters.size(); }
    const QString &peek() const { return m_characters[m_position]; }
    QString take() { return m_characters[m_position++]; }

    void skipSeparators()
    {
        while (!atEnd() && isSeparator(peek()))
            ++m_position;
    }

    // Example: in "M10,-2.5" the first call stops at the comma and gives 10; the second skips the
    // comma and takes "-2.5". In "1-2" the first number stops at the minus, which begins the next.
    // The command is passed only to name it in the error.
    double number(const QString &command)
    {
        skipSeparators();
        QString text;
        if (!atEnd() && peek() == QLatin1String("-"))
            text += take();
        while (!atEnd() && (peek() == QLatin1String(".") || isNumeric(peek())))
            text += take();
        const std::optional<double> value = convertDecimal(text);
        if (!value)
            throw SVGPath::ParseError(SVGPath::ParseError::Kind::missingNumber, command);
        return *value;
    }

    // After a group of numbers: true when another group of the same command follows.
    bool repeats()
    {
        // Leaves the reader past any separators, so when this returns false the next take reads a
        // command.
        skipSeparators();
        return !atEnd() && startsNumber(peek());
    }

private:
    std::vector<QString> m_characters;
    std::size_t m_position = 0;
};

} // namespace

SVGPath::ParseError::ParseError(Kind kind, QString character)
    : m_kind(kind), m_character(std::move(character))
{
    // The message is built once here because what() returns a pointer into m_message, which must
    // live as long as the error.
    const char *name = kind == Kind::unsupportedCommand ? "unsupported command" : "missing number";
    m_message = QByteArray(name) + " at '" + m_character.toUtf8() + "'";
}

const char *SVGPath::ParseError::what() const noexcept
{
    return m_message.constData();
}

bool SVGPath::ParseError::operator==(const ParseError &other) const
{
    // m_message is derived from the other two fields and is not compared.
    return m_kind == other.m_kind && m_character == other.m_character;
}

QPainterPath SVGPath::parse(const QString &text)
{
    QPainterPath path;
    Reader reader(text);
    // The current point starts at the origin, so an H or V before any M uses 0 for the other
    // coordinate.
    double currentX = 0;
    double currentY = 0;
    // Leading separators are skipped so that a text that starts with a space or line break still
    // reads its first command.
    reader.skipSeparators();
    while (!reader.atEnd()) {
        // A command is one grapheme. Of the lowercase letters only z is accepted; m, l, h and v
        // fall to unsupportedCommand.
        const QString command = reader.take();
        if (command == QLatin1String("M") || command == QLatin1String("L")) {
            bool move = command == QLatin1String("M");
            do {
                currentX = reader.number(command);
                currentY = reader.number(command);
                if (move)
                    path.moveTo(currentX, currentY);
                else
                    path.lineTo(currentX, currentY);
                // Only the first pair after M moves: "M 0 0 10 0" moves to (0,0), then draws a
                // line to (10,0).
                move = false;
            } while (reader.repeats());
        } else if (command == QLatin1String("H")) {
            do {
                currentX = reader.number(command);
                path.lineTo(currentX, currentY);
            } while (reader.repeats());
        } else if (command == QLatin1String("V")) {
            do {
                currentY = reader.number(command);
                path.lineTo(currentX, currentY);
            } while (reader.repeats());
        } else if (command == QLatin1String("Z") || command == QLatin1String("z")) {
            path.closeSubpath();
            // Z takes no numbers, so the separators after it are skipped here; "Z 5" then reads
            // "5" as a command and throws unsupportedCommand.
            reader.skipSeparators();
        } else {
            throw ParseError(ParseError::Kind::unsupportedCommand, command);
        }
    }
    return path;
}

QPainterPath SVGPath::parseOrEmpty(const QString &text)
{
    try {
        return parse(text);
    } catch (const ParseError &) {
        return {};
    }
}

} // namespace tallyro::ui
