#pragma once

#include "app/StorageStatement.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace tallyro::app {

// Writes one statement into a hidden file beside the destination and moves it into place
// only when complete, so the destination never holds half a statement. Rows are collected
// in a buffer that goes to disk in blocks. One thread at a time; no locking.
class StatementWriter {
public:
    // The buffer is written out once it holds more than this many bytes.
    static constexpr qsizetype flushThreshold = 65535;

    // Creates the hidden file and buffers the byte order mark and the header line.
    // Throws StatementFileError.
    explicit StatementWriter(QString destination);
    // A writer dropped without finish() or cancel() removes its hidden file.
    ~StatementWriter();
    StatementWriter(const StatementWriter &) = delete;
    StatementWriter &operator=(const StatementWriter &) = delete;

    const QString &destination() const noexcept { return m_destination; }
    const QString &temporary() const noexcept { return m_temporary; }
    std::int64_t rowCount() const noexcept { return m_rowCount; }

    // Throws StatementFileError when a block cannot be written; the buffer is kept.
    void append(const std::vector<StorageStatement::Cell> &cells);
    // Writes the rest and replaces the destination. Throws StatementFileError.
    void finish();
    // Closes and removes the hidden file; never fails.
    void cancel() noexcept;

    // "." + name + "." + uuid + ".partial" in the destination's folder; where that is too
    // long for the folder, the name part is cut by whole characters until it fits.
    static QString temporaryPath(const QString &destination);

private:
    void flush();
    void closeHandle();

    QString m_destination;
    QString m_temporary;
    int m_handle = -1;
    QByteArray m_buffer;
    std::int64_t m_rowCount = 0;
    bool m_ended = false;
};

} // namespace tallyro::app
