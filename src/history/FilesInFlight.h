#pragma once

#include "history/FileIdentity.h"
#include "history/LeftoverFile.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace tallyro::history {

// The files this process is writing into folders a check may walk: a statement's hidden file
// and the file it becomes, until the statement is recorded as exported. The writer announces
// each path before anything is made at it; a check watches from before it reads the recorded
// statements until its walks end, and leaves out every path announced meanwhile, whether the
// file appears, moves or goes before, during or after the walk meets it. Paths are absolute
// and clean, compared byte for byte: only the exact names being written are left out.
// A check also leaves out what earlier processes left in flight, by path and, wherever the
// folder is now, by the folder's identity and the file's name.
class FilesInFlight {
public:
    // Every path announced while it lives, those still announced when it began and those of
    // the leftovers it began with. Shared by the walks of one run, each on a thread of its own.
    class Watch {
    public:
        // Grows with every path the watch gains.
        std::uint64_t generation() const { return m_generation.load(std::memory_order_acquire); }
        // The watched paths inside any of the given folders, relative to that folder.
        QSet<QByteArray> below(const std::vector<QByteArray> &folders) const;
        // What earlier processes left, as their notes said when the watch began.
        const std::vector<LeftoverFile> &leftovers() const { return m_leftovers; }

    private:
        friend class FilesInFlight;
        void add(const std::vector<QByteArray> &paths);

        std::vector<LeftoverFile> m_leftovers; // set before the watch is shared
        mutable std::mutex m_mutex;
        std::vector<QByteArray> m_paths;
        std::atomic<std::uint64_t> m_generation = 0;
    };

    // The watched paths inside one walk's root, kept up to date as paths are announced. For
    // the one thread that walks.
    class InTree {
    public:
        // `volume`: the volume identifier of the roots' drive, which tells a noted folder on
        // it by its inode whatever device number the drive has now; empty where it isn't
        // known: the device number alone tells.
        InTree(std::shared_ptr<const Watch> watch, std::vector<QByteArray> roots,
               QString volume);
        bool contains(const QByteArray &relativePath) const;
        // Whether an earlier process left a file in the folder of that identity.
        bool holdsLeftovers(const FileIdentity &folder) const;
        // What an earlier process left under that name in the folder; null when nothing.
        const LeftoverFile *leftoverIn(const FileIdentity &folder, const QByteArray &name) const;

    private:
        // Whether the noted folder of the leftover may be that folder of the walk.
        bool isNotedFolder(const LeftoverFile &leftover, const FileIdentity &folder) const;

        std::shared_ptr<const Watch> m_watch;
        std::vector<QByteArray> m_roots;
        QString m_volume;
        mutable std::uint64_t m_generation = 0;
        mutable QSet<QByteArray> m_paths;
    };

    // The paths stay announced until the last copy is dropped.
    using Announcement = std::shared_ptr<const void>;

    static Announcement announce(std::vector<QByteArray> paths);
    // Watches from now on, with the leftovers of earlier processes.
    static std::shared_ptr<const Watch> watch(std::vector<LeftoverFile> leftovers = {});
};

} // namespace tallyro::history
