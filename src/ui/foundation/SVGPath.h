#pragma once

#include <QPainterPath>
#include <QString>

#include <exception>

namespace tallyro::ui {

// Reads the application's drawings: absolute straight-line path data with the commands
// M, L, H, V and Z (or z), numbers with an optional leading minus and at most one point,
// separated by spaces, commas or line breaks.
class SVGPath
{
public:
    class ParseError : public std::exception
    {
    public:
        enum class Kind { unsupportedCommand, missingNumber };

        ParseError(Kind kind, QString character);

        Kind kind() const { return m_kind; }
        // The character that was read as a command (for missingNumber, the command whose
        // number was expected).
        const QString &character() const { return m_character; }
        const char *what() const noexcept override;

        bool operator==(const ParseError &other) const;

    private:
        Kind m_kind;
        QString m_character;
        QByteArray m_message;
    };

    // The path the text describes; throws ParseError where the text leaves the language.
    static QPainterPath parse(const QString &text);
    // The same, with an empty path in place of a text that does not parse.
    static QPainterPath parseOrEmpty(const QString &text);
};

} // namespace tallyro::ui
