#include "history/NameBytes.h"

#include <algorithm>

namespace tallyro::history {

namespace {

constexpr char16_t byteSurrogates = 0xDC00;

// Only bytes from 0x80 up can start no sequence, so these are the surrogates standing for
// bytes.
bool standsForByte(char16_t unit)
{
    return unit >= byteSurrogates + 0x80 && unit <= byteSurrogates + 0xFF;
}

// The length of the well-formed UTF-8 sequence at the start of `bytes`, or 0 when there is none
// (a stray or missing continuation byte, an overlong form, a surrogate, beyond U+10FFFF).
qsizetype utf8SequenceLength(QByteArrayView bytes)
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

// Calls `run` with each stretch of well-formed UTF-8 (possibly empty) and `byte` with each byte
// that starts no sequence, in order; false when there was no such byte (and nothing was called).
template<typename Run, typename Byte>
bool forEachPart(QByteArrayView bytes, Run run, Byte byte)
{
    bool found = false;
    qsizetype runStart = 0;
    qsizetype index = 0;
    while (index < bytes.size()) {
        const qsizetype length = utf8SequenceLength(bytes.sliced(index));
        if (length > 0) {
            index += length;
            continue;
        }
        run(bytes.sliced(runStart, index - runStart));
        byte(static_cast<unsigned char>(bytes[index]));
        found = true;
        runStart = ++index;
    }
    if (found)
        run(bytes.sliced(runStart));
    return found;
}

} // namespace

QString textKeepingBytes(QByteArrayView bytes)
{
    QString text;
    const bool kept = forEachPart(
        bytes, [&](QByteArrayView run) { text += QString::fromUtf8(run); },
        [&](unsigned char byte) { text += QChar(char16_t(byteSurrogates + byte)); });
    return kept ? text : QString::fromUtf8(bytes);
}

QByteArray bytesOfText(QStringView text)
{
    if (std::none_of(text.begin(), text.end(),
                     [](QChar unit) { return standsForByte(unit.unicode()); }))
        return text.toUtf8();
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t unit = text[index].unicode();
        // A low surrogate after a high one is half of a character, never a byte.
        if (!standsForByte(unit) || (index > 0 && text[index - 1].isHighSurrogate()))
            continue;
        bytes += text.sliced(runStart, index - runStart).toUtf8();
        bytes += static_cast<char>(unit - byteSurrogates);
        runStart = index + 1;
    }
    return bytes + text.sliced(runStart).toUtf8();
}

QString escapedBytes(QByteArrayView bytes)
{
    QString shown;
    const bool escaped = forEachPart(
        bytes, [&](QByteArrayView run) { shown += withDoubledBackslashes(run); },
        [&](unsigned char byte) { shown += QString::asprintf("\\x%02X", byte); });
    return escaped ? shown : QString();
}

} // namespace tallyro::history
