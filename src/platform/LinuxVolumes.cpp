#include "platform/LinuxVolumes.h"

#include "platform/FallbackIdentity.h"
#include "platform/MountIdentity.h"
#include "platform/MountTable.h"
#include "platform/StuckDevices.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <sys/sysmacros.h>

#include <algorithm>
#include <map>

namespace tallyro::platform {

namespace {

// The sets below are read by look-up threads that may still be waiting on a file system when
// the process ends: they are never destroyed, so such a thread never wakes to a freed set.

// Shares reached over a network; never counted as drives of this machine.
const QSet<QString> &networkFileSystems()
{
    static const auto *const types = new QSet<QString>{
        QStringLiteral("9p"),          QStringLiteral("afs"),
        QStringLiteral("ceph"),        QStringLiteral("cifs"),
        QStringLiteral("davfs"),       QStringLiteral("fuse.davfs2"),
        QStringLiteral("fuse.gvfsd-fuse"), QStringLiteral("fuse.rclone"),
        QStringLiteral("fuse.s3fs"),   QStringLiteral("fuse.sshfs"),
        QStringLiteral("glusterfs"),   QStringLiteral("lustre"),
        QStringLiteral("ncpfs"),       QStringLiteral("nfs"),
        QStringLiteral("nfs4"),        QStringLiteral("smb3"),
        QStringLiteral("smbfs"),
    };
    return *types;
}

// Kernel interfaces, memory-backed and layered file systems: nothing on them is the user's
// lasting storage, so none is offered as a drive.
const QSet<QString> &pseudoFileSystems()
{
    static const auto *const types = new QSet<QString>{
        QStringLiteral("autofs"),     QStringLiteral("binfmt_misc"), QStringLiteral("bpf"),
        QStringLiteral("cgroup"),     QStringLiteral("cgroup2"),     QStringLiteral("configfs"),
        QStringLiteral("debugfs"),    QStringLiteral("devpts"),      QStringLiteral("devtmpfs"),
        QStringLiteral("efivarfs"),   QStringLiteral("fuse.lxcfs"),  QStringLiteral("fuse.portal"),
        QStringLiteral("fusectl"),    QStringLiteral("hugetlbfs"),   QStringLiteral("mqueue"),
        QStringLiteral("nsfs"),       QStringLiteral("overlay"),     QStringLiteral("proc"),
        QStringLiteral("pstore"),     QStringLiteral("ramfs"),       QStringLiteral("rpc_pipefs"),
        QStringLiteral("securityfs"), QStringLiteral("selinuxfs"),   QStringLiteral("squashfs"),
        QStringLiteral("sysfs"),      QStringLiteral("tmpfs"),       QStringLiteral("tracefs"),
    };
    return *types;
}

const QSet<QString> &caseInsensitiveFileSystems()
{
    static const auto *const types = new QSet<QString>{
        QStringLiteral("exfat"), QStringLiteral("msdos"), QStringLiteral("vfat")};
    return *types;
}

// System mounts the user does not browse; removable media under /run/media are theirs.
bool isSystemPlace(const QString &mountPoint)
{
    if (MountTable::isAtOrBelow(mountPoint, QStringLiteral("/run/media")))
        return false;
    for (const char *folder : {"/boot", "/dev", "/proc", "/run", "/snap", "/sys"}) {
        if (MountTable::isAtOrBelow(mountPoint, QString::fromLatin1(folder)))
            return true;
    }
    return false;
}

// Local file systems that can hold the user's files; only these are asked for their space
// and fallback identity.
bool mayHoldUserFiles(const MountEntry &entry, bool isVisibleRoot)
{
    const QString &type = entry.fileSystemType;
    return !networkFileSystems().contains(type)
        && (isVisibleRoot || !pseudoFileSystems().contains(type));
}

// The subvolume option btrfs shows for every mount ("subvol=/home").
std::optional<QString> btrfsSubvolume(const MountEntry &entry)
{
    if (entry.fileSystemType != QLatin1String("btrfs"))
        return std::nullopt;
    return entry.superOption(QLatin1String("subvol"));
}

// The last mount at "/" is the one the system runs from.
bool isVisibleRootAt(const std::vector<MountEntry> &entries, std::size_t index)
{
    return entries[index].mountPoint == QLatin1String("/")
        && std::none_of(entries.begin() + qsizetype(index) + 1, entries.end(),
                        [](const MountEntry &later) {
                            return later.mountPoint == QLatin1String("/");
                        });
}

// Names the file system a mount shows for DeadlineCalls: its device numbers, which every
// mount of it shares, so the bind mounts of one drive take turns on one thread.
QString keyOf(const MountEntry &entry)
{
    return QStringLiteral("%1:%2").arg(entry.deviceMajor).arg(entry.deviceMinor);
}

// The mount that the next step of a resolution asks, and its key.
std::optional<MountEntry> mountOfStep(const std::vector<MountEntry> &entries,
                                      const PathResolution &resolution)
{
    return MountTable::holding(entries, QFile::decodeName(resolution.nextPath()), std::nullopt);
}

QString keyOfStep(const std::vector<MountEntry> &entries, const PathResolution &resolution)
{
    const std::optional<MountEntry> mount = mountOfStep(entries, resolution);
    return mount ? keyOf(*mount) : QFile::decodeName(resolution.nextPath());
}

// The mount that holds a place found by following a path.
std::optional<MountEntry> mountHolding(const std::vector<MountEntry> &entries,
                                       const RealPath &real)
{
    return MountTable::holding(entries, real.path,
                               real.exists ? std::optional(real.device) : std::nullopt);
}

// Whether another mount of the table, made at the entry's mount point or at a folder above
// it, is what its mount point shows.
bool isCovered(const std::vector<MountEntry> &entries, const MountEntry &entry,
               const std::optional<LinuxVolumes::Place> &mountPlace)
{
    if (!mountPlace || !mountPlace->mountNumber || mountPlace->mountNumber->names(entry))
        return false;
    return std::ranges::any_of(entries, [&](const MountEntry &other) {
        return mountPlace->mountNumber->names(other)
            && MountTable::isAtOrBelow(entry.mountPoint, other.mountPoint);
    });
}

// Whether a thread given up on is still inside the mount's file system (a walk's): it is
// known not to answer.
bool holdsStuckThread(const std::optional<MountEntry> &mount)
{
    return mount && StuckDevices::contains(deviceOf(*mount));
}

// Asks the calls within the limit, each of the mount beside it. One whose file system holds a
// stuck thread gets no answer at once, and no thread of its own.
template<typename T>
std::vector<std::optional<T>> askMounts(const DeadlineCalls &deadlineCalls,
                                        const std::vector<std::optional<MountEntry>> &mounts,
                                        std::vector<DeadlineCalls::Call<T>> calls)
{
    std::vector<DeadlineCalls::Call<T>> asked;
    std::vector<std::size_t> askedIndices;
    for (std::size_t index = 0; index < calls.size(); ++index) {
        if (holdsStuckThread(mounts[index]))
            continue;
        asked.push_back(std::move(calls[index]));
        askedIndices.push_back(index);
    }
    std::vector<std::optional<T>> answers(calls.size());
    std::vector<std::optional<T>> given = deadlineCalls.ask(std::move(asked));
    for (std::size_t answer = 0; answer < given.size(); ++answer)
        answers[askedIndices[answer]] = std::move(given[answer]);
    return answers;
}

} // namespace

LinuxVolumes::LinuxVolumes(Sources sources, std::chrono::milliseconds answerLimit)
    : LinuxVolumes(sources, DeadlineCalls(answerLimit),
                   Superblocks(sources.superblock, answerLimit), std::make_shared<Kept>(),
                   nullptr)
{
}

LinuxVolumes::LinuxVolumes(Sources sources, DeadlineCalls calls, Superblocks superblocks,
                           std::shared_ptr<Kept> kept,
                           std::shared_ptr<const MountPicture> picture)
    : m_sources(std::move(sources)),
      m_calls(std::move(calls)),
      m_superblocks(std::move(superblocks)),
      m_kept(std::move(kept)),
      m_picture(std::move(picture))
{
}

std::shared_ptr<const Volumes>
LinuxVolumes::withAnswerLimit(std::chrono::milliseconds limit) const
{
    return std::shared_ptr<const Volumes>(
        new LinuxVolumes(m_sources, m_calls.withLimit(limit), m_superblocks.withLimit(limit),
                         m_kept, m_picture));
}

std::shared_ptr<const Volumes> LinuxVolumes::held() const
{
    return withAnswerLimit(m_calls.limit());
}

std::vector<Volume> LinuxVolumes::mountedWhere(const Candidate &candidate) const
{
    const Table table = currentTable();
    const std::vector<MountEntry> &entries = *table.entries;
    // Judged first by what is known without reading a device: only the devices of candidates
    // are read, and judged again once they have told their names.
    std::vector<BlockDevice> devices = knownDevicesUnder(table);
    std::vector<std::size_t> picked;
    std::vector<std::size_t> unread;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (!candidate(
                listedVolume(entries[index], isVisibleRootAt(entries, index), devices[index])))
            continue;
        picked.push_back(index);
        if (devices[index].superblock)
            unread.push_back(index);
    }
    readDevices(table, unread, devices);
    std::vector<Volume> listed(entries.size());
    std::vector<const Volume *> wanted(entries.size(), nullptr);
    for (const std::size_t index : picked) {
        listed[index] =
            listedVolume(entries[index], isVisibleRootAt(entries, index), devices[index]);
        if (candidate(listed[index]))
            wanted[index] = &listed[index];
    }
    const std::vector<Facts> facts = factsOf(table, wanted);
    std::vector<Volume> volumes;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (wanted[index])
            volumes.push_back(describedVolume(listed[index], facts[index]));
    }
    return volumes;
}

std::optional<Volume> LinuxVolumes::holding(const QString &path) const
{
    const Table table = currentTable();
    // The path may lead through links onto other file systems, which may hang too.
    const Followed followed = follow(table, {QDir::cleanPath(path)}).front();
    std::optional<MountEntry> asked = followed.silentMount;
    std::optional<std::optional<Place>> place;
    if (followed.real) {
        asked = mountHolding(*table.entries, *followed.real);
        place = askMounts<std::optional<Place>>(
                    m_calls, {asked},
                    {{asked ? keyOf(*asked) : followed.real->path,
                      [place = m_sources.place, real = followed.real->path] {
                          return place(real);
                      }}})
                    .front();
    }
    if (!place) {
        if (!asked)
            return std::nullopt;
        const std::vector<MountEntry> &entries = *table.entries;
        const auto index = std::size_t(std::find(entries.begin(), entries.end(), *asked)
                                       - entries.begin());
        Volume silent =
            listedVolume(*asked, isVisibleRootAt(entries, index), deviceUnder(table, *asked));
        silent.isAnswering = false;
        return silent;
    }
    if (!*place)
        return std::nullopt;
    const Table shown = tableShowing(table, **place);
    const std::vector<MountEntry> &entries = *shown.entries;
    const std::optional<MountEntry> entry =
        MountTable::holding(entries, (*place)->canonicalPath, (*place)->device);
    if (!entry)
        return std::nullopt;
    const auto index =
        std::size_t(std::find(entries.begin(), entries.end(), *entry) - entries.begin());
    const Volume listed =
        listedVolume(*entry, isVisibleRootAt(entries, index), deviceUnder(shown, *entry));
    std::vector<const Volume *> wanted(entries.size(), nullptr);
    wanted[index] = &listed;
    return describedVolume(listed, factsOf(shown, wanted).at(index));
}

std::vector<std::optional<RealPath>>
LinuxVolumes::realPaths(const std::vector<QString> &paths) const
{
    std::vector<std::optional<RealPath>> found;
    for (Followed &followed : follow(currentTable(), paths))
        found.push_back(std::move(followed.real));
    return found;
}

bool LinuxVolumes::askWithinLimit(const QString &path, std::function<void()> question) const
{
    const Table table = currentTable();
    const std::optional<RealPath> real = follow(table, {QDir::cleanPath(path)}).front().real;
    if (!real)
        return false;
    // Keyed like the look-ups: a file system they found silent is not asked again.
    const std::optional<MountEntry> mount = mountHolding(*table.entries, *real);
    return askMounts<bool>(m_calls, {mount},
                           {{mount ? keyOf(*mount) : real->path,
                             [question = std::move(question)] {
                                 question();
                                 return true;
                             }}})
        .front()
        .has_value();
}

std::vector<LinuxVolumes::Followed>
LinuxVolumes::follow(const Table &table, const std::vector<QString> &paths) const
{
    const std::vector<MountEntry> &entries = *table.entries;
    std::vector<PathResolution> resolutions;
    resolutions.reserve(paths.size());
    for (const QString &path : paths)
        resolutions.emplace_back(path);
    std::vector<Followed> followed(paths.size());
    std::vector<bool> stopped(paths.size(), false);
    for (;;) {
        struct Group {
            std::optional<MountEntry> mount;
            std::vector<std::size_t> indices;
        };
        std::map<QString, Group> byKey;
        for (std::size_t index = 0; index < paths.size(); ++index) {
            if (stopped[index] || resolutions[index].isDone())
                continue;
            Group &group = byKey[keyOfStep(entries, resolutions[index])];
            group.mount = mountOfStep(entries, resolutions[index]);
            group.indices.push_back(index);
        }
        if (byKey.empty())
            break;
        std::vector<DeadlineCalls::Call<std::vector<PathResolution>>> calls;
        std::vector<std::optional<MountEntry>> mounts;
        for (const auto &[key, group] : byKey) {
            mounts.push_back(group.mount);
            std::vector<PathResolution> batch;
            for (const std::size_t index : group.indices)
                batch.push_back(resolutions[index]);
            calls.push_back(
                {key, [entries = table.entries, key = key, batch = std::move(batch)]() mutable {
                     for (PathResolution &resolution : batch) {
                         do
                             resolution.advance();
                         while (!resolution.isDone() && keyOfStep(*entries, resolution) == key);
                     }
                     return batch;
                 }});
        }
        const auto answers = askMounts(m_calls, mounts, std::move(calls));
        auto answer = answers.begin();
        for (const auto &[key, group] : byKey) {
            for (std::size_t member = 0; member < group.indices.size(); ++member) {
                const std::size_t index = group.indices[member];
                if (*answer) {
                    resolutions[index] = (**answer)[member];
                } else {
                    stopped[index] = true;
                    followed[index].silentMount = group.mount;
                }
            }
            ++answer;
        }
    }
    for (std::size_t index = 0; index < paths.size(); ++index) {
        if (!stopped[index])
            followed[index].real = resolutions[index].result();
    }
    return followed;
}

std::vector<LinuxVolumes::Facts>
LinuxVolumes::factsOf(const Table &table, const std::vector<const Volume *> &wanted) const
{
    const std::vector<MountEntry> &entries = *table.entries;
    std::vector<Facts> facts(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index)
        facts[index].isVisibleRoot = isVisibleRootAt(entries, index);
    // A device is looked up only for a file system that may compete, and not again for a
    // volume already listed. One whose superblock did not answer counts as unnamed: it may be.
    std::vector<std::optional<bool>> unnamed(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (wanted[index])
            unnamed[index] = !wanted[index]->uuid && !wanted[index]->name;
    }
    const auto isUnnamed = [&](std::size_t index) {
        if (!unnamed[index]) {
            const BlockDevice device = deviceUnder(table, entries[index]);
            unnamed[index] = !device.uuid && !device.label;
        }
        return *unnamed[index];
    };
    const auto mayHold = [&](std::size_t index) {
        return mayHoldUserFiles(entries[index], facts[index].isVisibleRoot);
    };
    std::vector<bool> asked(entries.size(), false);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const Volume *listed = wanted[index];
        // A volume whose device did not answer is not asked.
        if (!listed || !listed->isAnswering)
            continue;
        const bool isNamed = !*unnamed[index];
        asked[index] = isNamed || mayHold(index);
        if (isNamed || !mayHold(index))
            continue;
        // A fallback identity names its type, so only file systems of that type can share it.
        // A file system with a UUID or a label never uses a fallback, so it competes for
        // none (two made in the same second have roots born at the same time).
        // Mounts of its own device are the same file system: they share no identity with it.
        for (std::size_t other = 0; other < entries.size(); ++other) {
            if (entries[other].fileSystemType == entries[index].fileSystemType
                && !isSameFileSystem(entries[other], entries[index]) && mayHold(other)
                && isUnnamed(other))
                asked[other] = true;
        }
    }
    // A rival's facts tell only its fallback identity, which stays while it is mounted.
    const auto rivalKey = [&entries](std::size_t index) {
        return QStringLiteral("%1 %2 %3")
            .arg(entries[index].mountId)
            .arg(keyOf(entries[index]), entries[index].mountPoint);
    };
    std::vector<DeadlineCalls::Call<Facts>> calls;
    std::vector<std::optional<MountEntry>> mounts;
    std::vector<std::size_t> askedIndices;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (!asked[index])
            continue;
        const std::optional<Facts> kept = wanted[index]
            ? std::nullopt
            : m_kept->rivalFacts.find(rivalKey(index), table.change);
        if (kept) {
            facts[index] = *kept;
            continue;
        }
        mounts.push_back(entries[index]);
        calls.push_back({keyOf(entries[index]),
                         [sources = m_sources, entry = entries[index], known = facts[index]] {
                             return askedFacts(sources, entry, known);
                         }});
        askedIndices.push_back(index);
    }
    const std::vector<std::optional<Facts>> answers =
        askMounts(m_calls, mounts, std::move(calls));
    for (std::size_t answer = 0; answer < answers.size(); ++answer) {
        Facts &found = facts[askedIndices[answer]];
        if (answers[answer])
            found = *answers[answer];
        else
            found.answered = false;
        if (answers[answer] && !wanted[askedIndices[answer]])
            m_kept->rivalFacts.keep(rivalKey(askedIndices[answer]), found, table.change);
        const Volume *listed = wanted[askedIndices[answer]];
        if (listed && (listed->uuid || listed->name))
            found.fallbackIdentity.reset();
        // What was read at a covered mount's mount point is the cover's.
        if (isCovered(entries, entries[askedIndices[answer]], found.mountPlace)) {
            found.isCovered = true;
            found.status.reset();
            found.birth.reset();
            found.fallbackIdentity.reset();
        }
    }

    // Mounts of one device are one file system (bind mounts, btrfs subvolumes); a name that
    // two devices give names neither reliably. One that did not answer gives none.
    std::vector<bool> shared(entries.size(), false);
    for (std::size_t one = 0; one < entries.size(); ++one) {
        for (std::size_t other = one + 1; other < entries.size(); ++other) {
            const std::optional<QString> &name = facts[one].fallbackIdentity;
            if (name && name == facts[other].fallbackIdentity
                && !isSameFileSystem(entries[one], entries[other]))
                shared[one] = shared[other] = true;
        }
    }
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (shared[index])
            facts[index].fallbackIdentity.reset();
    }
    return facts;
}

LinuxVolumes::Facts LinuxVolumes::askedFacts(const Sources &sources, const MountEntry &entry,
                                             Facts facts)
{
    // Only local file systems that may hold the user's files are asked for their space.
    if (mayHoldUserFiles(entry, facts.isVisibleRoot)) {
        facts.status = sources.status(entry.mountPoint);
        facts.birth = sources.creationTime(entry.mountPoint);
        facts.fallbackIdentity = FallbackIdentity::of(
            entry.fileSystemType, facts.isVisibleRoot,
            facts.status ? std::optional(facts.status->fileSystemId) : std::nullopt,
            facts.birth);
    }
    facts.mountPlace = sources.place(entry.mountPoint);
    return facts;
}

Volume LinuxVolumes::listedVolume(const MountEntry &entry, bool isVisibleRoot,
                                  const BlockDevice &device)
{
    const QString &type = entry.fileSystemType;
    Volume volume;
    volume.mountPath = entry.mountPoint;
    volume.fileSystemType = type;
    volume.isHidden = isSystemPlace(entry.mountPoint);
    volume.isLocal = !networkFileSystems().contains(type);
    // The root is where the system and the user's files live, whatever it is made of (an
    // overlay in a container).
    volume.isBrowsable = isVisibleRoot || !pseudoFileSystems().contains(type);
    volume.isRootFileSystem = isVisibleRoot;
    volume.isReadOnly = entry.isReadOnly();
    volume.supportsCaseSensitiveNames = !caseInsensitiveFileSystems().contains(type);
    volume.subvolume = btrfsSubvolume(entry);
    volume.mountRoot = entry.root;
    volume.mountNumber = MountNumber::of(entry);

    volume.isDeviceUnread = device.superblock.has_value();
    volume.isAnswering = !volume.isDeviceUnread;
    volume.uuid = device.uuid;
    volume.name = device.label;
    volume.isRemovable = device.removable;
    if (device.removable)
        volume.isInternal = !*device.removable && !device.external;
    return volume;
}

Volume LinuxVolumes::describedVolume(Volume volume, const Facts &facts)
{
    if (!facts.answered)
        volume.isAnswering = false;
    volume.isCovered = facts.isCovered;
    if (!volume.isAnswering)
        return volume;
    if (!volume.uuid && !volume.name)
        volume.fallbackIdentity = facts.fallbackIdentity;
    // A volume without any identity can never be a drive.
    if (!volume.uuid && !volume.name && !volume.fallbackIdentity)
        return volume;

    if (facts.status) {
        volume.totalCapacity = facts.status->total;
        volume.freeCapacity = facts.status->free;
        volume.availableCapacity = facts.status->available;
    }
    if (facts.birth)
        volume.creationDate = QDateTime::fromMSecsSinceEpoch(
            facts.birth->seconds * 1000 + facts.birth->nanoseconds / 1'000'000, Qt::UTC);
    // A single file bound over another (as containers do with /etc/hosts) is no volume.
    if (!facts.mountPlace || !facts.mountPlace->isDirectory) {
        volume.isBrowsable = false;
        volume.isHidden = true;
    }
    return volume;
}

const Volumes &Volumes::system()
{
    static const LinuxVolumes volumes;
    return volumes;
}

} // namespace tallyro::platform
