#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QString>

#include <cstdint>

namespace tallyro::history {

// A file's name, kept as the bytes stored for it. Names read together share blocks of bytes
// (see FileNamePool): a day of a million changes then holds a few hundred blocks rather than
// a million strings. The text decodes the bytes as UTF-8, lossily where they are not valid.
class FileName {
public:
    FileName() = default;
    FileName(const QString &text);
    FileName(const char *text) : FileName(QString::fromUtf8(text)) {}
    static FileName fromBytes(QByteArrayView bytes);

    QString text() const;
    operator QString() const { return text(); }
    QByteArrayView bytes() const;
    bool isEmpty() const { return m_size == 0; }
    void clear() { *this = FileName(); }

    bool operator==(const FileName &other) const { return bytes() == other.bytes(); }
    friend bool operator==(const FileName &name, const QString &text)
    {
        return name.text() == text;
    }
    friend bool operator==(const FileName &name, const char *text)
    {
        return name.bytes() == QByteArrayView(text);
    }

private:
    friend class FileNamePool;

    // Bytes of names one after another; appended to by one pool only while it fills it.
    struct Block : QSharedData {
        explicit Block(qsizetype capacity) { bytes.reserve(capacity); }
        QByteArray bytes;
    };

    FileName(QExplicitlySharedDataPointer<const Block> block, qsizetype offset, qsizetype size);

    QExplicitlySharedDataPointer<const Block> m_block;
    std::uint32_t m_offset = 0;
    std::uint32_t m_size = 0;
};

// Makes the names of one read, each appended to the pool's current block, a new block begun
// when it is full.
class FileNamePool {
public:
    FileName add(QByteArrayView bytes);

private:
    QExplicitlySharedDataPointer<FileName::Block> m_block;
};

} // namespace tallyro::history
