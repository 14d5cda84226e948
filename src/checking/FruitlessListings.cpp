/*
 * Skips listing a parent folder again when an earlier listing found nothing and the parent's stamp
 * is unchanged. search keys the question by parent and saved folder, takes a stamp of the parent
 * before listing, and returns nothing at once when the remembered stamp equals it. Otherwise it
 * runs the listing, and a fruitless listing with a stamp is remembered. The map and the
 * first-remembered order share one mutex, and the order bounds the map to its capacity.
 */
#include "checking/FruitlessListings.h"

#include "platform/MountIdentity.h"

#include <QFile>

#include <algorithm>
#include <ctime>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace tallyro::checking {

namespace {

std::int64_t nanoseconds(const statx_timestamp &time)
{
    // Seconds and nanoseconds as one count: 2 s and 5 ns give 2'000'000'005.
    return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

std::int64_t nowNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace

bool FruitlessListings::Key::operator<(const Key &other) const
{
    const auto fields = [](const Key &key) {
        const platform::Bookmark::MountPlace place =
            key.mount.value_or(platform::Bookmark::MountPlace{});
        return std::tuple(key.parent, key.savedPath, key.device, key.inode, place.mountPoint,
                          place.root);
    };
    // An absent mount reads as a default place, so whether it is present is compared too:
    // otherwise a key without a mount would equal one with a default place.
    return std::pair(fields(*this), mount.has_value())
        < std::pair(fields(other), other.mount.has_value());
}

FruitlessListings::FruitlessListings(std::size_t capacity, std::chrono::milliseconds settleTime)
    : m_capacity(capacity), m_settleTime(settleTime)
{
}

FruitlessListings &FruitlessListings::shared()
{
    // Allocated once and never deleted, so it stays usable for the whole run.
    static auto *const listings = new FruitlessListings;
    return *listings;
}

std::optional<platform::SeenPath>
FruitlessListings::search(const QByteArray &parent, const platform::Bookmark::Saved &saved,
                          const std::vector<platform::MountEntry> &table, const Listing &list)
{
    Key key{parent, saved.path, saved.device, saved.inode, saved.mount};
    // Taken before the listing: a change while it lists shows at the next decision.
    const std::optional<Stamp> stamp = stampOf(parent, table);
    if (stamp) {
        const std::lock_guard lock(m_mutex);
        const auto known = m_fruitless.find(key);
        if (known != m_fruitless.end() && known->second == *stamp)
            return std::nullopt;
    }
    std::optional<platform::SeenPath> found = list();
    if (!found && stamp)
        remember(std::move(key), *stamp);
    return found;
}

std::optional<FruitlessListings::Stamp>
FruitlessListings::stampOf(const QByteArray &parent,
                           const std::vector<platform::MountEntry> &table) const
{
    struct statx status {};
    if (::statx(AT_FDCWD, parent.constData(), AT_STATX_DONT_SYNC,
                STATX_TYPE | STATX_INO | STATX_MTIME | STATX_CTIME | STATX_MNT_ID, &status)
            != 0
        || !(status.stx_mask & STATX_MTIME) || !(status.stx_mask & STATX_CTIME))
        return std::nullopt;
    const std::optional<platform::MountNumber> parentMount = platform::MountNumber::of(status);
    if (!parentMount)
        return std::nullopt;
    Stamp stamp{makedev(status.stx_dev_major, status.stx_dev_minor), status.stx_ino,
                nanoseconds(status.stx_mtime), nanoseconds(status.stx_ctime), {}};
    const std::int64_t settleNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(m_settleTime).count();
    // A parent modified within the settle time gets no stamp, so it is neither skipped nor
    // remembered: with one second, a change 400 ms ago lists every time.
    if (nowNs() - std::max(stamp.modifiedNs, stamp.changedNs) < settleNs)
        return std::nullopt;
    const QString parentPath = QFile::decodeName(parent);
    const QString entriesPrefix =
        parentPath.endsWith(QLatin1Char('/')) ? parentPath : parentPath + QLatin1Char('/');
    for (const platform::MountEntry &entry : table) {
        const bool showsParent = parentMount->names(entry);
        // Mounted directly on an entry: with parent /data the prefix is /data/, so /data/disk
        // counts and /data/disk/sub does not.
        const bool isOnAnEntry = entry.mountPoint.startsWith(entriesPrefix)
            && entry.mountPoint.indexOf(QLatin1Char('/'), entriesPrefix.size()) < 0;
        if (showsParent || isOnAnEntry)
            stamp.mounts.push_back(entry);
    }
    return stamp;
}

void FruitlessListings::remember(Key key, Stamp stamp)
{
    const std::lock_guard lock(m_mutex);
    const auto [place, isNew] = m_fruitless.insert_or_assign(key, std::move(stamp));
    // A replaced stamp keeps the key's first place in the order.
    if (!isNew)
        return;
    m_order.push_back(std::move(key));
    if (m_order.size() > m_capacity) {
        m_fruitless.erase(m_order.front());
        m_order.pop_front();
    }
}

} // namespace tallyro::checking
