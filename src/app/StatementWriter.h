#pragma once

#include "app/StorageStatement.h"
#include "history/FilesInFlight.h"
#include "history/InFlightNotes.h"
#include "history/SilentDevices.h"
#include "platform/DeadlineCalls.h"
#include "platform/DrivePlace.h"
#include "platform/Volumes.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tallyro::app {

// Writes one statement into a hidden file beside the destination and moves it into place
// only when complete, so the destination never holds half a statement. Rows are collected
// in a buffer that goes to disk in blocks. One thread at a time; no locking. Checks of this
// process leave out the hidden file from before it is made, and the statement in place for
// as long as the writer lives (the export run records it as exported meanwhile). Noted in the
// history's folder, with what its folder is, until it is in place or gone: when an end of any
// kind leaves it behind, every check leaves it out wherever its folder has moved, and the
// next launch, or a check that meets it, removes it from that very folder.
//
// The destination may be on a file system that stops answering (a network share, a USB
// disk). Each call to it runs on a thread of its own and must answer within the silence
// limit, by default the one a walk allows a file system: a block written or the file
// flushed, each counts as an answer, so a slow but working drive is waited for however long
// the whole statement takes. A call that gives no answer in time is left behind and the
// statement fails as its folder not answering; the call removes the hidden file once it
// returns, and nothing is moved into place after that. The move into place is the one call
// waited for without limit, on the caller's thread: once asked, its answer decides whether
// the statement was saved, however late it comes.
class StatementWriter {
public:
    // The buffer is written out once it holds more than this many bytes.
    static constexpr qsizetype flushThreshold = 65535;

    // Creates the hidden file, noted first in `notes` when given, with its folder's drive as
    // `volumes` tell it, and buffers the byte order mark and the header line. Throws
    // StatementFileError, or DataFolderError when the note can't be made.
    explicit StatementWriter(
        QString destination,
        std::chrono::milliseconds silenceLimit = history::SilentDevices::silenceLimit,
        std::optional<history::InFlightNotes> notes = std::nullopt,
        const platform::Volumes &volumes = platform::Volumes::system());
    // A writer dropped without finish() or cancel() removes its hidden file.
    ~StatementWriter();
    StatementWriter(const StatementWriter &) = delete;
    StatementWriter &operator=(const StatementWriter &) = delete;

    const QString &destination() const noexcept { return m_destination; }
    const QString &temporary() const noexcept { return m_temporary; }
    std::int64_t rowCount() const noexcept { return m_rowCount; }
    // Where the statement is on its drive, wherever that is mounted; absent where no notes
    // were given or the drive has no volume identifier.
    const std::optional<platform::DrivePlace> &destinationOnDrive() const noexcept
    {
        return m_destinationOnDrive;
    }

    // Throws StatementFileError when a block cannot be written; the buffer is kept.
    void append(const std::vector<StorageStatement::Cell> &cells);
    // Writes the rest and replaces the destination; waits for the move's answer however long
    // it takes. Throws StatementFileError.
    void finish();
    // Closes and removes the hidden file, or leaves that to a call still waiting for its file
    // system; never fails.
    void cancel() noexcept;

    // "." + name + "." + uuid + ".partial" in the destination's folder; where that is too
    // long for the folder, the name part is cut by whole characters until it fits.
    static QString temporaryPath(const QString &destination);

private:
    struct HiddenFile;
    // A call to the hidden file's file system; answers 0 or the error number it failed with.
    using Call = std::function<int(HiddenFile &)>;

    // Asks the call within the silence limit; throws StatementFileError when it failed or
    // gave no answer.
    void ask(Call call);
    // Asks the call on a thread that holds `file` until the call returns; absent when it
    // gave no answer in time.
    std::optional<int> askHolding(std::shared_ptr<HiddenFile> file, Call call) const;
    void flush();

    QString m_destination;
    std::optional<platform::DrivePlace> m_destinationOnDrive;
    QString m_temporary;
    platform::DeadlineCalls m_calls;
    // Until the statement is in place or cancelled.
    std::shared_ptr<HiddenFile> m_file;
    // Keeps the statement in place left out of checks for the writer's life, which covers
    // recording it as exported.
    history::FilesInFlight::Announcement m_placedInFlight;
    QByteArray m_buffer;
    std::int64_t m_rowCount = 0;
};

} // namespace tallyro::app
