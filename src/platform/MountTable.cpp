#include "platform/MountTable.h"

#include "platform/MountChanges.h"
#include "platform/MountIdentity.h"
#include "platform/UniqueMountIds.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

namespace tallyro::platform {

namespace {

bool isOctalDigit(char character)
{
    return character >= '0' && character <= '7';
}

// The kernel writes space, tab, newline and backslash in names as \ooo octal escapes.
QString unescapedField(QByteArrayView field)
{
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype index = 0; index < field.size(); ++index) {
        const char character = field[index];
        if (character == '\\' && index + 3 < field.size() && isOctalDigit(field[index + 1])
            && isOctalDigit(field[index + 2]) && isOctalDigit(field[index + 3])) {
            bytes.append(char(((field[index + 1] - '0') << 6) | ((field[index + 2] - '0') << 3)
                              | (field[index + 3] - '0')));
            index += 3;
        } else {
            bytes.append(character);
        }
    }
    return QFile::decodeName(bytes);
}

// Options are split before they are decoded, so an escaped comma stays inside its value.
QStringList unescapedOptions(const QByteArray &field)
{
    QStringList options;
    for (const QByteArray &option : field.split(','))
        options.append(unescapedField(option));
    return options;
}

std::optional<MountEntry> parsedLine(QByteArrayView line)
{
    const QList<QByteArray> fields = line.toByteArray().split(' ');
    // Six fixed fields, optional tagged fields, "-", then type, source and super options.
    qsizetype separator = -1;
    for (qsizetype index = 6; index < fields.size(); ++index) {
        if (fields[index] == "-") {
            separator = index;
            break;
        }
    }
    if (separator < 0 || separator + 3 >= fields.size())
        return std::nullopt;
    const QList<QByteArray> device = fields[2].split(':');
    if (device.size() != 2)
        return std::nullopt;
    bool numbersRead[4] = {};
    MountEntry entry;
    entry.mountId = fields[0].toInt(&numbersRead[0]);
    entry.parentId = fields[1].toInt(&numbersRead[1]);
    entry.deviceMajor = device[0].toUInt(&numbersRead[2]);
    entry.deviceMinor = device[1].toUInt(&numbersRead[3]);
    for (const bool read : numbersRead) {
        if (!read)
            return std::nullopt;
    }
    entry.root = unescapedField(fields[3]);
    entry.mountPoint = unescapedField(fields[4]);
    entry.mountOptions = unescapedOptions(fields[5]);
    entry.fileSystemType = unescapedField(fields[separator + 1]);
    entry.source = unescapedField(fields[separator + 2]);
    entry.superOptions = unescapedOptions(fields[separator + 3]);
    return entry;
}

// The table as last read, with the count of changes before that read. Never destroyed: a
// look-up thread left waiting on a file system may still ask for it as the process ends.
class LastRead {
public:
    static LastRead &instance()
    {
        static auto *const lastRead = new LastRead;
        return *lastRead;
    }

    std::uint64_t changeCount() { return m_changes.count(); }

    // Read again only when a change was flagged since, unless `isFresh` asks for a reading
    // now: a rename of a folder above a mount point changes the table's paths unflagged.
    MountTable::Reading current(bool isFresh)
    {
        // Counted first: a change while the table is read makes what is read now stale. A
        // table read for a later count is newer than this count asks for.
        const std::uint64_t change = m_changes.count();
        const std::lock_guard lock(m_mutex);
        if (isFresh || !m_reading.entries || change > m_reading.change) {
            // Listed before the text is read, so a mount replaced in between by one that reads
            // alike keeps the number of the one it replaced.
            UniqueMountIds ids = UniqueMountIds::listed();
            QFile file(QStringLiteral("/proc/self/mountinfo"));
            QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            if (!m_reading.entries || text != m_reading.text || ids != m_ids) {
                std::vector<MountEntry> entries = MountTable::parse(text);
                ids.giveTo(entries);
                m_reading.entries =
                    std::make_shared<const std::vector<MountEntry>>(std::move(entries));
                m_reading.text = std::move(text);
                m_ids = std::move(ids);
            }
            m_reading.change = std::max(m_reading.change, change);
        }
        return m_reading;
    }

private:
    MountChanges m_changes;
    std::mutex m_mutex;
    MountTable::Reading m_reading;
    UniqueMountIds m_ids;
};

} // namespace

std::vector<MountEntry> MountTable::parse(QByteArrayView text)
{
    std::vector<MountEntry> entries;
    for (const QByteArray &line : text.toByteArray().split('\n')) {
        if (std::optional<MountEntry> entry = parsedLine(line))
            entries.push_back(std::move(*entry));
    }
    return entries;
}

QByteArray MountTable::readCurrent()
{
    return LastRead::instance().current(false).text;
}

std::shared_ptr<const std::vector<MountEntry>> MountTable::current()
{
    return LastRead::instance().current(false).entries;
}

MountTable::Reading MountTable::reading()
{
    return LastRead::instance().current(false);
}

MountTable::Reading MountTable::readNow()
{
    return LastRead::instance().current(true);
}

std::uint64_t MountTable::changeCount()
{
    return LastRead::instance().changeCount();
}

bool MountTable::isAtOrBelow(const QString &path, const QString &folder)
{
    // "/" and "/mnt/" end in the separator that follows them in a path below.
    const QStringView base =
        folder.endsWith(QLatin1Char('/')) ? QStringView(folder).chopped(1) : QStringView(folder);
    if (!path.startsWith(base))
        return false;
    return path.size() == base.size() ? !base.isEmpty() : path.at(base.size()) == u'/';
}

std::optional<MountEntry> MountTable::holding(const std::vector<MountEntry> &entries,
                                              const QString &canonicalPath,
                                              std::optional<std::uint64_t> device)
{
    const MountEntry *deepest = nullptr;
    const MountEntry *deepestOfDevice = nullptr;
    for (const MountEntry &entry : entries) {
        if (!isAtOrBelow(canonicalPath, entry.mountPoint))
            continue;
        // ">=": of two mounts at the same place, the later one is the visible one.
        if (!deepest || entry.mountPoint.size() >= deepest->mountPoint.size())
            deepest = &entry;
        const bool ofDevice = device && isOfDevice(entry, *device);
        if (ofDevice
            && (!deepestOfDevice
                || entry.mountPoint.size() >= deepestOfDevice->mountPoint.size()))
            deepestOfDevice = &entry;
    }
    if (deepestOfDevice)
        return *deepestOfDevice;
    if (deepest)
        return *deepest;
    return std::nullopt;
}

std::optional<MountEntry> MountTable::mountOf(const QString &path)
{
    return mountOf(path, *current());
}

std::optional<MountEntry> MountTable::mountOf(const QString &path,
                                              const std::vector<MountEntry> &entries)
{
    struct statx status {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_STATX_DONT_SYNC,
                STATX_MNT_ID, &status)
        != 0)
        return std::nullopt;
    const std::optional<MountNumber> number = MountNumber::of(status);
    if (!number)
        return std::nullopt;
    const auto found = std::ranges::find_if(
        entries, [&number](const MountEntry &entry) { return number->names(entry); });
    return found == entries.end() ? std::nullopt : std::optional(*found);
}

} // namespace tallyro::platform
