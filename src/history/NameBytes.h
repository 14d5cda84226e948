#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tallyro::history {

// Names on Linux are bytes, most but not all of them UTF-8.

// A folder name, or a path of them, as text that keeps every byte: UTF-8 decoded, and each byte
// that starts no well-formed sequence as the lone low surrogate U+DC00 + byte, which no decoded
// text holds. Two names are then the same text exactly when they are the same bytes, so
// folders group, compare and hash as text without two of them ever becoming one.
QString textKeepingBytes(QByteArrayView bytes);

// The bytes a text of textKeepingBytes stands for.
QByteArray bytesOfText(QStringView text);

// The bytes as visible text: each byte that starts no well-formed UTF-8 sequence as "\xHH"
// (upper-case hex) and every backslash doubled, so the text says the bytes exactly; null when
// the bytes are all UTF-8.
QString escapedBytes(QByteArrayView bytes);

} // namespace tallyro::history
