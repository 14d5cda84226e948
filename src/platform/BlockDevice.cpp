/*
 * Finds the block device behind a mount and reads its removable flag, whether it sits on USB, its
 * UUID and its label. BlockDevice::of resolves the device number through deviceNodeOf, reads sysfs
 * attributes, then matches links in udev's by-uuid and by-label folders. When no UUID link
 * matches, it records an UnreadSuperblock naming the device and its disk sequence, whose path
 * Superblock::read can probe with libblkid.
 */
#include "platform/BlockDevice.h"

#include "platform/MountIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <blkid/blkid.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace tallyro::platform {

namespace {

// A device number and the canonical sysfs folder it resolves to under /sys/dev/block.
struct DeviceNode {
    dev_t number = 0;
    QString sysfsPath;
};

// stat follows symlinks, so a link under /dev/disk gives its target's number; anything that is not
// a block device gives none.
std::optional<dev_t> blockDeviceAt(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISBLK(status.st_mode))
        return std::nullopt;
    return status.st_rdev;
}

// A btrfs mount shows an anonymous device number, so the source names the real one.
std::optional<DeviceNode> deviceNodeOf(const MountEntry &entry)
{
    std::optional<dev_t> number;
    // The source is tried first; the mount's own numbers are only a fallback, used when their
    // major is non-zero.
    if (entry.source.startsWith(QLatin1String("/dev/")))
        number = blockDeviceAt(entry.source);
    if (!number && entry.deviceMajor != 0)
        number = deviceOf(entry);
    if (!number)
        return std::nullopt;
    // Device 8:1 is checked at /sys/dev/block/8:1, and canonicalizing resolves that link to the
    // real sysfs folder that diskAttribute and the /usb test read.
    const QString sysfsPath =
        QStringLiteral("/sys/dev/block/%1:%2").arg(major(*number)).arg(minor(*number));
    if (!QFileInfo::exists(sysfsPath))
        return std::nullopt;
    return DeviceNode{*number, QFileInfo(sysfsPath).canonicalFilePath()};
}

// udev writes unsafe characters of link names as \xNN.
QString unescapedUdevName(const QString &name)
{
    QByteArray bytes;
    const QByteArray raw = QFile::encodeName(name);
    for (qsizetype index = 0; index < raw.size(); ++index) {
        bool isHex = false;
        // index + 3 < size requires both hex digits to be present, so "\x41" becomes one byte,
        // while a truncated "\x4" or a non-hex "\xzz" is copied as is.
        if (raw[index] == '\\' && index + 3 < raw.size() && raw[index + 1] == 'x') {
            const int value = raw.mid(index + 2, 2).toInt(&isHex, 16);
            if (isHex) {
                bytes.append(char(value));
                index += 3;
            }
        }
        if (!isHex)
            bytes.append(raw[index]);
    }
    return QString::fromUtf8(bytes);
}

std::optional<QString> udevLinkName(const QString &folder, dev_t number)
{
    const QDir directory(folder);
    const QStringList names = directory.entryList(QDir::AllEntries | QDir::System
                                                  | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        // Comparing the optional with a dev_t is false for entries that are not block devices, so
        // such entries never match.
        if (blockDeviceAt(directory.filePath(name)) == number)
            return unescapedUdevName(name);
    }
    return std::nullopt;
}

std::optional<QString> probeValue(blkid_probe probe, const char *name)
{
    const char *value = nullptr;
    size_t length = 0;
    if (blkid_probe_lookup_value(probe, name, &value, &length) != 0 || !value)
        return std::nullopt;
    const QString text = QString::fromUtf8(value);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QString devicePathOf(const MountEntry &entry, const DeviceNode &node)
{
    // The mount source is used when it already is the node. Otherwise DEVNAME from uevent gives
    // the name below /dev, and failing both, the path is empty, which Superblock::read treats as
    // nothing to probe.
    if (blockDeviceAt(entry.source) == node.number)
        return entry.source;
    QFile events(node.sysfsPath + QStringLiteral("/uevent"));
    if (events.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : events.readAll().split('\n')) {
            if (line.startsWith("DEVNAME="))
                return QStringLiteral("/dev/") + QFile::decodeName(line.mid(8));
        }
    }
    return {};
}

// A disk's attribute in sysfs; a partition has none of its own, its disk is the folder above.
std::optional<QByteArray> diskAttribute(const QString &sysfsPath, const QString &name)
{
    for (const QString &candidate : {sysfsPath + QLatin1Char('/') + name,
                                     sysfsPath + QStringLiteral("/../") + name}) {
        QFile attribute(candidate);
        if (attribute.open(QIODevice::ReadOnly))
            return attribute.readAll().trimmed();
    }
    return std::nullopt;
}

UnreadSuperblock unreadSuperblock(const MountEntry &entry, const DeviceNode &node)
{
    // Each disk attached anew (a loop device set up again, a stick plugged in again) gets
    // the next sequence number, so one at a number seen before is read again.
    const QByteArray sequence =
        diskAttribute(node.sysfsPath, QStringLiteral("diskseq")).value_or(QByteArray());
    // Device 7:0 with diskseq 12 gives the key "7:0 12"; a missing diskseq leaves "7:0 ".
    return {QStringLiteral("%1:%2 %3")
                .arg(major(node.number))
                .arg(minor(node.number))
                .arg(QString::fromLatin1(sequence)),
            devicePathOf(entry, node)};
}

} // namespace

Superblock Superblock::read(const QString &devicePath)
{
    Superblock superblock;
    if (devicePath.isEmpty())
        return superblock;
    blkid_probe probe = blkid_new_probe_from_filename(QFile::encodeName(devicePath).constData());
    if (!probe)
        return superblock;
    // Only the superblock chain is enabled, asking for UUID and LABEL. blkid_do_safeprobe returns
    // 0 only for one unambiguous match, so errors and ambiguous results leave both fields empty.
    blkid_probe_enable_superblocks(probe, 1);
    blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_UUID | BLKID_SUBLKS_LABEL);
    if (blkid_do_safeprobe(probe) == 0) {
        superblock.uuid = probeValue(probe, "UUID");
        superblock.label = probeValue(probe, "LABEL");
    }
    blkid_free_probe(probe);
    return superblock;
}

BlockDevice BlockDevice::of(const MountEntry &entry, const QString &udevLinks)
{
    BlockDevice device;
    const std::optional<DeviceNode> node = deviceNodeOf(entry);
    if (!node)
        return device;
    if (const std::optional<QByteArray> removable =
            diskAttribute(node->sysfsPath, QStringLiteral("removable")))
        device.removable = *removable == "1";
    // A sysfs path running through a USB node counts as external.
    device.external = node->sysfsPath.contains(QLatin1String("/usb"));
    device.uuid = udevLinkName(udevLinks + QStringLiteral("/by-uuid"), node->number);
    device.label = udevLinkName(udevLinks + QStringLiteral("/by-label"), node->number);
    // Only a device without a matching by-uuid link gets an UnreadSuperblock.
    if (!device.uuid)
        device.superblock = unreadSuperblock(entry, *node);
    return device;
}

} // namespace tallyro::platform
