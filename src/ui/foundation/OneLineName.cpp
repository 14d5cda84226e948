#include "ui/foundation/OneLineName.h"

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

// The length of the well-formed UTF-8 sequence at the start of `bytes`, or 0 when there is none
// (a stray or missing continuation byte, an overlong form, a surrogate, beyond U+10FFFF).
qsizetype sequenceLength(QByteArrayView bytes)
{
    const auto byte = [&](qsizetype index) { return static_cast<unsigned char>(bytes[index]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (bytes.size() < length || byte(1) < secondLow || byte(1) > secondHigh)
        return 0;
    for (qsizetype index = 2; index < length; ++index) {
        if (byte(index) < 0x80 || byte(index) > 0xBF)
            return 0;
    }
    return length;
}

QString withDoubledBackslashes(QByteArrayView utf8)
{
    return QString::fromUtf8(utf8).replace(u'\\', u"\\\\"_qs);
}

// The bytes as text, each byte that starts no well-formed sequence as "\xHH"; null when they
// are all UTF-8.
QString withEscapedBytes(QByteArrayView bytes)
{
    QString shown;
    bool escaped = false;
    qsizetype runStart = 0;
    qsizetype index = 0;
    while (index < bytes.size()) {
        const qsizetype length = sequenceLength(bytes.sliced(index));
        if (length > 0) {
            index += length;
            continue;
        }
        shown += withDoubledBackslashes(bytes.sliced(runStart, index - runStart));
        shown += QString::asprintf("\\x%02X", static_cast<unsigned char>(bytes[index]));
        escaped = true;
        runStart = ++index;
    }
    if (!escaped)
        return {};
    return shown + withDoubledBackslashes(bytes.sliced(runStart));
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
    const QString escaped = withEscapedBytes(name.bytes());
    if (!escaped.isNull())
        return oneLineName(escaped);
    // A valid name that holds "\x" would read as one with an escaped byte.
    if (name.bytes().contains("\\x"))
        return oneLineName(withDoubledBackslashes(name.bytes()));
    return oneLineName(name.text());
}

} // namespace tallyro::ui
