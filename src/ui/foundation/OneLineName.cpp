#include "ui/foundation/OneLineName.h"

#include "history/NameBytes.h"

#include <algorithm>
#include <array>

namespace tallyro::ui {

namespace {

constexpr char16_t controlPictures = 0x2400;
constexpr char16_t deletePicture = 0x2421;
constexpr char16_t newlinePicture = 0x2424;

struct BidiControl {
    char16_t code;
    QStringView shortName;
};

// The characters that embed, override, isolate or mark a direction, by their Unicode
// abbreviations.
constexpr std::array bidiControls{
    BidiControl{0x061C, u"ALM"}, BidiControl{0x200E, u"LRM"}, BidiControl{0x200F, u"RLM"},
    BidiControl{0x202A, u"LRE"}, BidiControl{0x202B, u"RLE"}, BidiControl{0x202C, u"PDF"},
    BidiControl{0x202D, u"LRO"}, BidiControl{0x202E, u"RLO"}, BidiControl{0x2066, u"LRI"},
    BidiControl{0x2067, u"RLI"}, BidiControl{0x2068, u"FSI"}, BidiControl{0x2069, u"PDI"},
};

const BidiControl *bidiControl(QChar character)
{
    const auto found = std::ranges::find(bidiControls, character.unicode(), &BidiControl::code);
    return found == bidiControls.end() ? nullptr : &*found;
}

// The picture of a character that would break or move the line, or the character itself.
QChar picture(QChar character)
{
    const char16_t code = character.unicode();
    // A newline reads better as the newline symbol than as the picture of a line feed, and
    // next line, line separator and paragraph separator break a line as a newline does.
    if (code == u'\n' || code == 0x85 || code == 0x2028 || code == 0x2029)
        return QChar(newlinePicture);
    if (code < 0x20)
        return QChar(char16_t(controlPictures + code));
    if (code == 0x7F)
        return QChar(deletePicture);
    return character;
}

bool keptAsItIs(QChar character)
{
    return picture(character) == character && !bidiControl(character);
}

} // namespace

QString oneLineName(const QString &name)
{
    // Almost every name is shown as it is, and then shares the stored text.
    if (std::all_of(name.begin(), name.end(), keptAsItIs))
        return name;
    QString shown;
    shown.reserve(name.size() + 8);
    for (const QChar character : name) {
        if (const BidiControl *control = bidiControl(character))
            shown += QChar(u'\u27E8') + control->shortName.toString() + QChar(u'\u27E9');
        else
            shown += picture(character);
    }
    return shown;
}

QString oneLineName(const history::FileName &name)
{
    return oneLineNameOfBytes(name.bytes());
}

QString oneLineFolderName(const QString &name)
{
    return oneLineNameOfBytes(history::bytesOfText(name));
}

QString oneLineNameOfBytes(QByteArrayView bytes)
{
    const QString escaped = history::escapedBytes(bytes);
    if (!escaped.isNull())
        return oneLineName(escaped);
    // A valid name that holds "\x" would read as one with an escaped byte.
    if (bytes.contains("\\x"))
        return oneLineName(QString::fromUtf8(bytes).replace(u'\\', u"\\\\"_qs));
    return oneLineName(QString::fromUtf8(bytes));
}

} // namespace tallyro::ui
