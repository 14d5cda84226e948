/*
 * Checks LocationOverlap::compute, which relates a new path to the tracked locations on one
 * volume. The result is none, same, inside or contains, together with the IDs of the locations
 * that match. The records come from tracked and stopped. reaches fakes the file-system walk: it
 * gives each path a FileIdentity and lists the folders above it that are on the same device. Cases
 * with no device starts pass an empty map, so only the spelled paths decide them.
 */
#include "checking/LocationOverlap.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace tallyro::checking {
namespace {

using history::LocationID;
using history::LocationRecord;
using Kind = LocationOverlap::Kind;

// Volume defaults to "vol", the identifier compute is called with below, so a record counts as on
// the same volume unless a case names another.
LocationRecord tracked(const char *id, const char *path, const char *volumeID = "vol")
{
    LocationRecord record;
    record.id = LocationID{QString::fromUtf8(id)};
    record.path = QString::fromUtf8(path);
    record.volumeID = QString::fromUtf8(volumeID);
    return record;
}

LocationRecord stopped(const char *id, const char *path)
{
    LocationRecord record = tracked(id, path);
    // Any set removedAt marks the location stopped; the epoch is simply a fixed time.
    record.removedAt = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    return record;
}

// The folders at the paths as walks reach them on file systems where a device of its own
// starts at each of `deviceStarts` (a drive or subvolume mounted there); none for no starts.
std::map<QString, FolderReach> reaches(const std::vector<QString> &paths,
                                       const std::vector<QString> &deviceStarts,
                                       bool caseSensitive)
{
    // Paths are compared as the volume would see them: cleaned, and lower-cased when it ignores
    // case, so "/Data/A/b" and "/data/a/b" meet.
    const auto spelled = [caseSensitive](const QString &path) {
        const QString clean = QDir::cleanPath(path);
        return caseSensitive ? clean : clean.toLower();
    };
    // Device is the 1-based index of the last start that holds the path, or 0 when none does. With
    // starts "/" and "/home", "/home/alice" gets device 2 and "/srv" gets device 1. The inode is a
    // hash of the spelled path, so equal spellings give equal identities.
    const auto identity = [&](const QString &path) {
        const QString folder = spelled(path);
        std::uint64_t device = 0;
        for (std::size_t index = 0; index < deviceStarts.size(); ++index) {
            const QString start = spelled(deviceStarts[index]);
            // A start of "/" is used as its own prefix instead of "//". Other starts need a slash
            // after them, so "/homer" is not under "/home".
            if (folder == start || folder.startsWith(start == "/" ? start : start + '/'))
                device = index + 1;
        }
        return history::FileIdentity{device, qHash(folder)};
    };
    std::map<QString, FolderReach> found;
    // Without starts, compute gets no reaches at all and must judge by the paths.
    if (deviceStarts.empty())
        return found;
    for (const QString &path : paths) {
        FolderReach reach{identity(path), {}};
        // Climbs one parent at a time up to "/" and stops at the first folder on another device,
        // so reachedFrom lists only folders a walk could descend from without crossing a mount.
        // For "/home/alice" with both subvolume starts it holds "/home" but not "/".
        for (QString folder = QDir::cleanPath(path); folder != "/";) {
            folder = QFileInfo(folder).path();
            const history::FileIdentity above = identity(folder);
            if (above.device != reach.self.device)
                break;
            reach.reachedFrom.push_back(above);
        }
        // Keyed by each path as spelled in the case, uncleaned; a repeated path keeps its first
        // entry.
        found.emplace(path, reach);
    }
    return found;
}

LocationOverlap overlap(Kind kind, std::initializer_list<const char *> ids = {})
{
    // The empty default list of IDs suits Kind::none.
    LocationOverlap result{kind, {}};
    for (const char *id : ids)
        result.locations.push_back(LocationID{QString::fromUtf8(id)});
    return result;
}

TEST(LocationOverlapTest, RelatesANewLocationToTheTrackedOnes)
{
    struct Case {
        const char *label;
        const char *path;
        bool caseSensitive;
        std::vector<LocationRecord> records;
        LocationOverlap expected;
        std::vector<QString> deviceStarts = {};
    };
    // One btrfs: a subvolume at "/", another at "/home"; both carry the volume's identifier.
    const std::vector<QString> subvolumes{QStringLiteral("/"), QStringLiteral("/home")};
    // Each case gives the new path, whether names are case-sensitive, the tracked records and the
    // overlap expected. It may also give device starts, which default to none.
    const Case cases[] = {
        {"inside", "/Users/a/Documents", false, {tracked("1", "/Users/a")},
         overlap(Kind::inside, {"1"})},
        {"contains in record order", "/Users/a", false,
         {tracked("m", "/Users/a/Music"), tracked("x", "/Users/b"),
          tracked("d", "/Users/a/Documents")},
         overlap(Kind::contains, {"m", "d"})},
        {"same ignoring case", "/Users/A/documents", false, {tracked("1", "/Users/a/Documents")},
         overlap(Kind::same, {"1"})},
        {"case counts where the volume says so", "/Users/A/documents", true,
         {tracked("1", "/Users/a/Documents")}, overlap(Kind::none)},
        {"stopped and other volumes take no part", "/Users/a", false,
         {stopped("s", "/Users/a"), tracked("o", "/Users/a", "other")}, overlap(Kind::none)},
        {"a later same location wins over contained ones", "/Users/a", false,
         {tracked("c", "/Users/a/Music"), tracked("s", "/Users/a")}, overlap(Kind::same, {"s"})},
        {"whole components only", "/Users/a/Photo", false, {tracked("1", "/Users/a/Photos")},
         overlap(Kind::none)},
        {"trailing slash and dot segments", "/Users/b/../a/", false, {tracked("1", "/Users/a")},
         overlap(Kind::same, {"1"})},
        {"whole drive contains its folders", "/", false, {tracked("1", "/home")},
         overlap(Kind::contains, {"1"})},
        {"nothing tracked", "/Users/a", false, {}, overlap(Kind::none)},
        {"a subvolume mounted below is not contained", "/", true,
         {tracked("h", "/home"), tracked("s", "/srv")}, overlap(Kind::contains, {"s"}),
         subvolumes},
        {"a folder below a mounted subvolume is not inside the drive above", "/home/alice", true,
         {tracked("r", "/")}, overlap(Kind::none), subvolumes},
        {"but inside the subvolume that holds it", "/home/alice", true,
         {tracked("r", "/"), tracked("h", "/home")}, overlap(Kind::inside, {"h"}), subvolumes},
        {"the subvolume above is no container of the one below", "/home", true,
         {tracked("r", "/")}, overlap(Kind::none), subvolumes},
        {"folders of the lower subvolume are contained in it", "/home", true,
         {tracked("a", "/home/alice")}, overlap(Kind::contains, {"a"}), subvolumes},
        {"a mount below the inner location changes nothing", "/data", true,
         {tracked("a", "/data/a")}, overlap(Kind::contains, {"a"}), {QStringLiteral("/data/a/b")}},
        {"a mount between counts ignoring case where names do", "/Data/A/b", false,
         {tracked("d", "/data")}, overlap(Kind::none), {QStringLiteral("/data/a")}},
    };
    for (const Case &item : cases) {
        const QString path = QString::fromUtf8(item.path);
        // The reach map covers the new path and every record's path, stopped and foreign ones
        // included, built with the same case rule compute gets.
        std::vector<QString> paths{path};
        for (const LocationRecord &record : item.records)
            paths.push_back(record.path);
        // Always computed against volume "vol"; the label names a failing case in the output.
        EXPECT_EQ(LocationOverlap::compute(path, QStringLiteral("vol"), item.caseSensitive,
                                           item.records,
                                           reaches(paths, item.deviceStarts, item.caseSensitive)),
                  item.expected)
            << item.label;
    }
}

} // namespace
} // namespace tallyro::checking
