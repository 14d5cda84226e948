#pragma once

#include <QByteArray>
#include <QSet>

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
class FilesInFlight {
public:
    // Every path announced while it lives, and those still announced when it began. Shared
    // by the walks of one run, each on a thread of its own.
    class Watch {
    public:
        // Grows with every path the watch gains.
        std::uint64_t generation() const { return m_generation.load(std::memory_order_acquire); }
        // The watched paths inside any of the given folders, relative to that folder.
        QSet<QByteArray> below(const std::vector<QByteArray> &folders) const;

    private:
        friend class FilesInFlight;
        void add(const std::vector<QByteArray> &paths);

        mutable std::mutex m_mutex;
        std::vector<QByteArray> m_paths;
        std::atomic<std::uint64_t> m_generation = 0;
    };

    // The watched paths inside one walk's root, kept up to date as paths are announced. For
    // the one thread that walks.
    class InTree {
    public:
        InTree(std::shared_ptr<const Watch> watch, std::vector<QByteArray> roots);
        bool contains(const QByteArray &relativePath) const;

    private:
        std::shared_ptr<const Watch> m_watch;
        std::vector<QByteArray> m_roots;
        mutable std::uint64_t m_generation = 0;
        mutable QSet<QByteArray> m_paths;
    };

    // The paths stay announced until the last copy is dropped.
    using Announcement = std::shared_ptr<const void>;

    static Announcement announce(std::vector<QByteArray> paths);
    static std::shared_ptr<const Watch> watch();
};

} // namespace tallyro::history
