#include "history/NotedFile.h"

#include <QList>
#include <QUuid>

namespace tallyro::history {
namespace {

const QByteArray heading = "Tallyro file in flight 2";
const QByteArray endMark = "end";
// Where the folder's file system keeps no birth time, or gives no handle.
const QByteArray none = "-";
const QByteArray hiddenSuffix = ".partial";
constexpr qsizetype uuidLength = 36;

QByteArray escaped(const QByteArray &bytes)
{
    return bytes.toPercentEncoding("/");
}

// "." + name + "." + uuid + ".partial", the name possibly empty.
bool isHiddenName(const QByteArray &name)
{
    const qsizetype uuidStart = name.size() - hiddenSuffix.size() - uuidLength;
    return uuidStart >= 2 && name.startsWith('.') && name.endsWith(hiddenSuffix)
        && name[uuidStart - 1] == '.' && !name.contains('/')
        && !QUuid::fromString(QLatin1StringView(name.mid(uuidStart, uuidLength))).isNull();
}

std::optional<std::uint64_t> number(const QByteArray &text)
{
    bool isNumber = false;
    const std::uint64_t value = text.toULongLong(&isNumber);
    return isNumber ? std::optional(value) : std::nullopt;
}

// The value of a "key value" line.
std::optional<QByteArray> field(const QByteArray &line, const char *key)
{
    const QByteArray prefix = QByteArray(key) + ' ';
    return line.startsWith(prefix) ? std::optional(line.mid(prefix.size())) : std::nullopt;
}

std::optional<std::optional<platform::BirthTime>> birthTime(const QByteArray &text)
{
    if (text == none)
        return std::optional<platform::BirthTime>();
    const QList<QByteArray> parts = text.split('.');
    bool secondsRead = false;
    const qint64 seconds = parts.front().toLongLong(&secondsRead);
    const std::optional<std::uint64_t> nanoseconds =
        parts.size() == 2 ? number(parts.back()) : std::nullopt;
    if (!secondsRead || !nanoseconds || *nanoseconds >= 1'000'000'000)
        return std::nullopt;
    return platform::BirthTime{seconds, static_cast<std::uint32_t>(*nanoseconds)};
}

std::optional<QByteArray> handleBytes(const QByteArray &text)
{
    if (text == none)
        return QByteArray();
    const QByteArray bytes = QByteArray::fromHex(text);
    return !bytes.isEmpty() && bytes.toHex() == text ? std::optional(bytes) : std::nullopt;
}

std::optional<NotedFile> withHiddenName(NotedFile file)
{
    if (!file.folder.startsWith('/') || !isHiddenName(file.name))
        return std::nullopt;
    return file;
}

std::optional<NotedFile> readEarlierFormat(const QByteArray &text)
{
    const qsizetype end = text.indexOf('\n');
    const std::optional<std::uint64_t> inode = number(text.left(end));
    if (end <= 0 || !inode)
        return std::nullopt;
    const QByteArray path = text.mid(end + 1);
    const qsizetype slash = path.lastIndexOf('/');
    return withHiddenName({slash == 0 ? QByteArray("/") : path.left(slash), path.mid(slash + 1),
                           {0, *inode, std::nullopt, {}, std::nullopt}, false});
}

} // namespace

std::optional<FileIdentity> NotedFile::folderNumbers() const
{
    if (!isDeviceNoted)
        return std::nullopt;
    return FileIdentity{folderIdentity.device, folderIdentity.inode};
}

bool NotedFile::isFolderSeenAs(const platform::FolderIdentity &seen) const
{
    // Only a birth time missing on one side leaves the number alone to tell.
    return (!isDeviceNoted || folderIdentity.device == seen.device)
        && platform::FolderIdentity::likeness(folderIdentity, seen)
        != platform::FolderIdentity::Likeness::other;
}

QByteArray NotedFile::text() const
{
    const std::optional<platform::BirthTime> &birth = folderIdentity.birthTime;
    const QByteArray &handle = folderIdentity.handle;
    return heading + '\n' + "device " + QByteArray::number(folderIdentity.device) + '\n'
        + "inode " + QByteArray::number(folderIdentity.inode) + '\n' + "birth "
        + (birth ? QByteArray::number(birth->seconds) + '.'
                       + QByteArray::number(birth->nanoseconds).rightJustified(9, '0')
                 : none)
        + '\n' + "handle " + (handle.isEmpty() ? none : handle.toHex()) + '\n' + "folder "
        + escaped(folder) + '\n' + "name " + escaped(name) + '\n' + endMark + '\n';
}

std::optional<NotedFile> NotedFile::read(const QByteArray &text)
{
    if (!text.startsWith(heading + '\n'))
        return readEarlierFormat(text);
    const QList<QByteArray> lines = text.split('\n');
    // Seven fields and the end mark, each ended by a new line.
    if (lines.size() != 9 || lines[7] != endMark || !lines[8].isEmpty())
        return std::nullopt;
    const std::optional<QByteArray> device = field(lines[1], "device");
    const std::optional<QByteArray> inode = field(lines[2], "inode");
    const std::optional<QByteArray> birth = field(lines[3], "birth");
    const std::optional<QByteArray> handleText = field(lines[4], "handle");
    const std::optional<QByteArray> folder = field(lines[5], "folder");
    const std::optional<QByteArray> name = field(lines[6], "name");
    if (!device || !inode || !birth || !handleText || !folder || !name)
        return std::nullopt;
    const std::optional<std::uint64_t> deviceNumber = number(*device);
    const std::optional<std::uint64_t> inodeNumber = number(*inode);
    const std::optional<std::optional<platform::BirthTime>> birthRead = birthTime(*birth);
    std::optional<QByteArray> handleRead = handleBytes(*handleText);
    if (!deviceNumber || !inodeNumber || !birthRead || !handleRead)
        return std::nullopt;
    return withHiddenName(
        {QByteArray::fromPercentEncoding(*folder), QByteArray::fromPercentEncoding(*name),
         {*deviceNumber, *inodeNumber, *birthRead, std::move(*handleRead), std::nullopt}});
}

} // namespace tallyro::history
