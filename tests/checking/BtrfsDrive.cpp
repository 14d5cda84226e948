/*
 * Builds a btrfs file system inside a sparse image, using system tools through a loop device, and
 * needs root. The top level is mounted only long enough to make the @ and @home subvolumes. After
 * that, @ is mounted at upper and @home at lower, which is upper/home. Each successful mount or
 * bind is appended to m_mounted, and each unmount removes its record. The destructor unmounts
 * whatever is left in reverse order, then detaches the loop device.
 */
#include "BtrfsDrive.h"

#include "SystemTool.h"

#include <QDir>

#include <optional>

#include <unistd.h>

namespace tallyro::checking {

// lower lies inside upper, so @home's mount point is the home folder inside @.
BtrfsDrive::BtrfsDrive(const QString &folder, QString label)
    : upper(folder + QStringLiteral("/bt")),
      lower(folder + QStringLiteral("/bt/home")),
      m_label(std::move(label)),
      m_image(folder + QStringLiteral("/btrfs.img")),
      m_topLevel(folder + QStringLiteral("/top"))
{
}

// Later mounts can sit on or inside earlier ones, so they come off first. Failures are ignored, so
// teardown goes on.
BtrfsDrive::~BtrfsDrive()
{
    for (auto place = m_mounted.crbegin(); place != m_mounted.crend(); ++place)
        runSystemTool(QStringLiteral("umount"), {*place});
    if (!m_device.isEmpty())
        runSystemTool(QStringLiteral("losetup"), {QStringLiteral("-d"), m_device});
}

// Returns an empty string on success, otherwise the reason to skip. Mounts made before a failure
// stay recorded, and the destructor removes them.
QString BtrfsDrive::makeAndMount()
{
    if (::geteuid() != 0)
        return QStringLiteral("loop-mounting a btrfs image needs root");
    QStringList options{QStringLiteral("-q")};
    if (!m_label.isEmpty())
        options << QStringLiteral("-L") << m_label;
    // mkfs.btrfs refuses images below about 110 MB; the file stays sparse.
    if (!QDir().mkpath(upper) || !QDir().mkpath(m_topLevel)
        || !runSystemTool(QStringLiteral("truncate"),
                          {QStringLiteral("-s"), QStringLiteral("128M"), m_image})
        || !runSystemTool(QStringLiteral("mkfs.btrfs"), options << m_image))
        return QStringLiteral("could not make a btrfs image (mkfs.btrfs of btrfs-progs needed)");
    // The tool's output is taken as the loop device that every later mount uses.
    const std::optional<QString> device = runSystemTool(
        QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), m_image});
    if (!device)
        return QStringLiteral("no loop device could be set up here");
    m_device = *device;
    // Here "/" is the top level, which holds the subvolumes to be made.
    if (!mount(QStringLiteral("/"), m_topLevel))
        return QStringLiteral("the kernel can't mount btrfs here");
    if (!createSubvolumes())
        return QStringLiteral("could not make btrfs subvolumes (the btrfs tool needed)");
    // @ must be mounted first, because lower's mount point exists only inside @.
    if (!mount(QStringLiteral("@"), upper) || !mount(QStringLiteral("@home"), lower))
        return QStringLiteral("mounting a btrfs subvolume was refused here");
    return {};
}

// Every record of lower is dropped once it is unmounted, and @home is then mounted again at `to`.
bool BtrfsDrive::moveLower(const QString &to)
{
    if (!runSystemTool(QStringLiteral("umount"), {lower}))
        return false;
    m_mounted.removeAll(lower);
    return QDir().mkpath(to) && mount(QStringLiteral("@home"), to);
}

// The subvolume is made inside @, through upper, then mounted by its path below @.
bool BtrfsDrive::mountNewSubvolume(const QString &name, const QString &at)
{
    return makeSubvolume(upper + QLatin1Char('/') + name) && QDir().mkpath(at)
        && mount(QStringLiteral("@/") + name, at);
}

bool BtrfsDrive::makeSubvolume(const QString &path)
{
    return runSystemTool(QStringLiteral("btrfs"),
                         {QStringLiteral("subvolume"), QStringLiteral("create"), path})
        .has_value();
}

// The snapshot of @home is placed in @. It can be mounted as "@/" plus its name, as the cover test
// does.
bool BtrfsDrive::snapshotLower(const QString &name)
{
    return runSystemTool(QStringLiteral("btrfs"),
                         {QStringLiteral("subvolume"), QStringLiteral("snapshot"), lower,
                          upper + QLatin1Char('/') + name})
        .has_value();
}

bool BtrfsDrive::bind(const QString &folder, const QString &at)
{
    if (!runSystemTool(QStringLiteral("mount"), {QStringLiteral("--bind"), folder, at}))
        return false;
    m_mounted.append(at);
    return true;
}

bool BtrfsDrive::unmount(const QString &at)
{
    if (!runSystemTool(QStringLiteral("umount"), {at}))
        return false;
    // Only the latest record for `at` is removed, so an earlier mount stacked at the same place
    // stays recorded.
    m_mounted.removeAt(m_mounted.lastIndexOf(at));
    return true;
}

bool BtrfsDrive::createSubvolumes()
{
    // @/home must exist so that @home has a mount point once @ is mounted at upper.
    const bool created = makeSubvolume(m_topLevel + QStringLiteral("/@"))
        && makeSubvolume(m_topLevel + QStringLiteral("/@home"))
        && QDir().mkdir(m_topLevel + QStringLiteral("/@/home"));
    // Only the subvolumes stay mounted, as on a desktop.
    const bool unmounted = runSystemTool(QStringLiteral("umount"), {m_topLevel}).has_value();
    if (unmounted)
        m_mounted.removeAll(m_topLevel);
    return created && unmounted;
}

// The subvolume is named by its path from the top level, such as "@" or "@/home-snap", and mounted
// from the loop device.
bool BtrfsDrive::mount(const QString &subvolume, const QString &at)
{
    if (!runSystemTool(QStringLiteral("mount"),
                       {QStringLiteral("-o"), QStringLiteral("subvol=") + subvolume, m_device,
                        at}))
        return false;
    m_mounted.append(at);
    return true;
}

} // namespace tallyro::checking
