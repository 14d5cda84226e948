#pragma once

#include "history/LeftoverFile.h"
#include "history/NotedFile.h"
#include "platform/Volumes.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace tallyro::history {

// Notes, in the history's folder, of the hidden files this program makes in the user's
// folders (a statement's temporary file): each is on disk before its file is made and is
// cleared once the file is in place or gone. So a file that an end of any kind leaves behind
// (a forced end, a crash, a power cut) is still known afterwards: the next launch removes
// it, and checks leave it out until it is gone, knowing its folder by what it is wherever it
// has moved. Paths are bytes, as the file system has them.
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

    // Notes the file durably. Throws DataFolderError.
    std::unique_ptr<Note> note(const NotedFile &file) const;
    // Every noted path, those of this process included.
    std::vector<QByteArray> notedPaths() const;
    // The files that earlier processes noted and never cleared.
    std::vector<LeftoverFile> leftovers() const;
    // Removes the files that earlier processes noted, each from its folder at the noted path
    // when that is still the folder noted, on the drive noted whatever device number it has
    // now (the volumes tell the drive at each path), and the note of each once it is gone. A
    // note stays while its file can't be removed: its folder is not at its path (a drive away,
    // a folder renamed: a check that meets it removes it) or doesn't answer within
    // removalLimit (a share stopped). A note that isn't whole noted nothing: it is dropped.
    void removeLeftovers(const platform::Volumes &volumes) const;

private:
    struct Entry {
        QString noteFile;
        std::optional<NotedFile> noted; // absent when the note isn't whole
    };

    // The notes of this process included.
    std::vector<Entry> entries() const;
    // The notes of earlier processes.
    std::vector<Entry> earlierEntries() const;

    QString m_folder;
};

} // namespace tallyro::history
