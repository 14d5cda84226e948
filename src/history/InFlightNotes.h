#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace tallyro::history {

// Notes, in the history's folder, of the hidden files this program makes in the user's
// folders (a statement's temporary file): each is on disk before its file is made and is
// cleared once the file is in place or gone. So a file that an end of any kind leaves behind
// (a forced end, a crash, a power cut) is still known afterwards: the next launch removes
// it, and checks leave it out until it is gone. Paths are bytes, as the file system has them.
class InFlightNotes {
public:
    // How long removing a leftover waits for the file system of its folder.
    static constexpr std::chrono::milliseconds removalLimit{3000};

    // The note of one file; dropped without clear(), it stays on disk.
    class Note {
    public:
        explicit Note(QString file);
        // Removes the note: its file is in place or gone. Never fails.
        void clear() noexcept;

    private:
        QString m_file;
    };

    explicit InFlightNotes(QString dataFolder);

    // The folder of the notes in the data folder.
    static QString folderName();

    // Notes the file at `path` durably, with the inode of the folder it is made in.
    // Throws DataFolderError.
    std::unique_ptr<Note> note(const QByteArray &path, std::uint64_t folderInode) const;
    // Every noted path, those of this process included.
    std::vector<QByteArray> notedPaths() const;
    // Removes the files that earlier processes noted, each at its exact path, and the note
    // of each once it is gone. A note stays while its file can't be removed: its folder is
    // not there (a drive away) or doesn't answer within removalLimit (a share stopped).
    void removeLeftovers() const;

private:
    struct Entry {
        QString noteFile;
        QByteArray path;
        std::uint64_t folderInode = 0;
    };

    std::vector<Entry> entries() const;

    QString m_folder;
};

} // namespace tallyro::history
