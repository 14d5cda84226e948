/*
 * Stores a file name as a slice of a shared, reference-counted block of bytes. A pool fills one
 * block with many names and starts a new one when the next name won't fit.
 */
#include "history/FileName.h"

#include <algorithm>

namespace tallyro::history {

namespace {

// Large enough that the blocks of a big day are few, small enough that a small day's last
// block wastes little.
constexpr qsizetype blockCapacity = 64 * 1024;

} // namespace

// The text is encoded as UTF-8 and becomes a name with a block of its own. Empty text gives an
// empty name with no block.
FileName::FileName(const QString &text) : FileName(fromBytes(text.toUtf8()))
{
}

FileName::FileName(QExplicitlySharedDataPointer<const Block> block, qsizetype offset,
                   qsizetype size)
    : m_block(std::move(block)), m_offset(static_cast<std::uint32_t>(offset)),
      m_size(static_cast<std::uint32_t>(size))
{
}

FileName FileName::fromBytes(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    // The block holds this name alone, reserved to its exact size.
    auto *block = new Block(bytes.size());
    block->bytes.append(bytes);
    return {QExplicitlySharedDataPointer<const Block>(block), 0, bytes.size()};
}

QString FileName::text() const
{
    return QString::fromUtf8(bytes());
}

QByteArrayView FileName::bytes() const
{
    // A default or empty name has no block, and so gives an empty view.
    if (!m_block)
        return {};
    return QByteArrayView(m_block->bytes).sliced(m_offset, m_size);
}

FileName FileNamePool::add(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    // For example, a block holding 65,530 bytes can't take a 10-byte name, so a new block is
    // begun. A name larger than blockCapacity gets a block sized to it.
    if (!m_block || m_block->bytes.size() + bytes.size() > m_block->bytes.capacity())
        m_block = new FileName::Block(std::max(blockCapacity, bytes.size()));
    const qsizetype offset = m_block->bytes.size();
    m_block->bytes.append(bytes);
    // Earlier names stay valid because appending only adds bytes after their slices.
    return {QExplicitlySharedDataPointer<const FileName::Block>(m_block.data()), offset,
            bytes.size()};
}

} // namespace tallyro::history
