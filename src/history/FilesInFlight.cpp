/*
 * Keeps one registry per process, behind a mutex, of the announced paths and of weak handles to
 * the live watches. announce adds its paths to every live watch and to the announced list, and
 * returns a token whose last copy withdraws them. watch seeds a new Watch with its leftovers'
 * paths and everything still announced, then registers it. Each InTree caches the watch's paths
 * below its roots and rebuilds that cache only when the watch's generation has moved.
 */
#include "history/FilesInFlight.h"

#include "history/RelativePath.h"

#include <algorithm>
#include <utility>

namespace tallyro::history {
namespace {

// What this process has announced and who watches, shared by every thread.
struct Registry {
    std::mutex mutex;
    std::vector<QByteArray> announced; // a path announced twice is listed twice
    std::vector<std::weak_ptr<FilesInFlight::Watch>> watches;
};

Registry &registry()
{
    static Registry shared;
    return shared;
}

// Withdraws its paths when the last copy of the announcement goes.
struct Announced {
    explicit Announced(std::vector<QByteArray> announcedPaths)
        : paths(std::move(announcedPaths))
    {
    }
    Announced(const Announced &) = delete;
    Announced &operator=(const Announced &) = delete;
    ~Announced()
    {
        Registry &state = registry();
        const std::lock_guard lock(state.mutex);
        // One occurrence is erased per path, so a path announced by two announcements stays listed
        // until both are gone.
        for (const QByteArray &path : paths)
            state.announced.erase(std::ranges::find(state.announced, path));
    }

    const std::vector<QByteArray> paths;
};

// The watches still held, the others let go of.
std::vector<std::shared_ptr<FilesInFlight::Watch>> liveWatches(Registry &state)
{
    std::vector<std::shared_ptr<FilesInFlight::Watch>> live;
    // Under the caller's lock: keeps a strong pointer to each watch still held and drops the
    // entries of watches already freed.
    std::erase_if(state.watches, [&live](const std::weak_ptr<FilesInFlight::Watch> &watching) {
        if (std::shared_ptr<FilesInFlight::Watch> watch = watching.lock())
            live.push_back(std::move(watch));
        return watching.expired();
    });
    return live;
}

} // namespace

QSet<QByteArray> FilesInFlight::Watch::below(const std::vector<QByteArray> &folders) const
{
    QSet<QByteArray> inside;
    const std::lock_guard lock(m_mutex);
    for (const QByteArray &path : m_paths) {
        for (const QByteArray &folder : folders) {
            // Paths are gathered relative to each folder into one set, so equal relative paths
            // under different roots count once.
            const QByteArray relative = pathBelow(folder, path);
            if (!relative.isEmpty())
                inside.insert(relative);
        }
    }
    return inside;
}

void FilesInFlight::Watch::add(const std::vector<QByteArray> &paths)
{
    const std::lock_guard lock(m_mutex);
    m_paths.insert(m_paths.end(), paths.begin(), paths.end());
    // Bumped after the paths are in, with release order, so a reader that sees the new generation
    // through generation() also sees the paths.
    m_generation.fetch_add(1, std::memory_order_release);
}

FilesInFlight::InTree::InTree(std::shared_ptr<const Watch> watch, std::vector<QByteArray> roots,
                              QString volume)
    : m_watch(std::move(watch)), m_roots(std::move(roots)), m_volume(std::move(volume))
{
}

bool FilesInFlight::InTree::contains(const QByteArray &relativePath) const
{
    if (!m_watch)
        return false;
    // Read before the paths: a path announced in between brings them up to date next time.
    const std::uint64_t generation = m_watch->generation();
    // The cache starts at generation 0, and watch() always calls add once before handing a watch
    // out, so the first call always fills the cache.
    if (generation != m_generation) {
        m_generation = generation;
        m_paths = m_watch->below(m_roots);
    }
    return !m_paths.isEmpty() && m_paths.contains(relativePath);
}

bool FilesInFlight::InTree::isNotedFolder(const LeftoverFile &leftover,
                                          const FileIdentity &folder) const
{
    platform::FolderIdentity met;
    met.device = folder.device;
    met.inode = folder.inode;
    met.volume = m_volume;
    return leftover.noted.isFolderMetAs(met);
}

bool FilesInFlight::InTree::holdsLeftovers(const FileIdentity &folder) const
{
    return m_watch && std::ranges::any_of(m_watch->leftovers(), [&](const LeftoverFile &left) {
               return isNotedFolder(left, folder);
           });
}

const LeftoverFile *FilesInFlight::InTree::leftoverIn(const FileIdentity &folder,
                                                      const QByteArray &name) const
{
    if (!m_watch)
        return nullptr;
    const auto found = std::ranges::find_if(m_watch->leftovers(), [&](const LeftoverFile &left) {
        return left.noted.name == name && isNotedFolder(left, folder);
    });
    // Points into the watch's leftovers, which m_watch keeps alive as long as this InTree.
    return found == m_watch->leftovers().end() ? nullptr : &*found;
}

FilesInFlight::Announcement FilesInFlight::announce(std::vector<QByteArray> paths)
{
    Registry &state = registry();
    // Holding the registry lock across both steps means a watch made at the same moment gets these
    // paths either here or from state.announced in watch().
    const std::lock_guard lock(state.mutex);
    for (const std::shared_ptr<Watch> &watch : liveWatches(state))
        watch->add(paths);
    state.announced.insert(state.announced.end(), paths.begin(), paths.end());
    // Held as shared_ptr<const void>, the token still runs ~Announced when its last copy goes.
    return std::make_shared<const Announced>(std::move(paths));
}

std::shared_ptr<const FilesInFlight::Watch> FilesInFlight::watch(
    std::vector<LeftoverFile> leftovers)
{
    auto watch = std::make_shared<Watch>();
    std::vector<QByteArray> leftoverPaths;
    for (const LeftoverFile &leftover : leftovers)
        leftoverPaths.push_back(leftover.noted.path());
    watch->add(leftoverPaths);
    // Set before the watch is registered below, so other threads only ever read the leftovers.
    watch->m_leftovers = std::move(leftovers);
    Registry &state = registry();
    const std::lock_guard lock(state.mutex);
    liveWatches(state); // lets go of the runs that ended
    if (!state.announced.empty())
        watch->add(state.announced);
    state.watches.push_back(watch);
    return watch;
}

} // namespace tallyro::history
