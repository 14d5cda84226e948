/*
 * Writes and reads the note kept for one hidden file this program makes. text() lays out a heading
 * line, one "key value" line per field and an end mark. read() picks the format from the heading
 * and splits the lines with values(). It then parses each field with its own helper below, and
 * takes the result only when withHiddenName finds an absolute folder and a hidden-file name.
 * Folder and name bytes are percent-encoded, so no byte in them can split or end a line. The two
 * isFolder…As methods compare the noted identity with one read afresh.
 */
#include "history/NotedFile.h"

#include <QFile>
#include <QList>
#include <QUuid>

namespace tallyro::history {
namespace {

// read() matches each heading together with its new line, so "… 4" is never taken for the start of
// a longer heading.
const QByteArray heading = "Tallyro file in flight 4";
// Notes made before the folder's place on its drive was noted, and before the drive's volume
// identifier was.
const QByteArray headingWithoutPlace = "Tallyro file in flight 3";
const QByteArray headingWithoutVolume = "Tallyro file in flight 2";
const QByteArray endMark = "end";
// Where the drive has no volume identifier, its file system keeps no birth time, or gives no
// handle.
const QByteArray none = "-";
// Together with the 36-character UUID text, this ends every hidden name that isHiddenName accepts.
const QByteArray hiddenSuffix = ".partial";
// The UUID's text without braces: 32 hex digits in five hyphen-joined groups.
constexpr qsizetype uuidLength = 36;

// Every byte outside the unreserved set becomes %HH, except "/". Spaces, new lines and non-UTF-8
// bytes therefore keep a field on its one line, and fromPercentEncoding gives the exact bytes
// back.
QByteArray escaped(const QByteArray &bytes)
{
    return bytes.toPercentEncoding("/");
}

// "." + name + "." + uuid + ".partial", the name possibly empty.
bool isHiddenName(const QByteArray &name)
{
    // With an empty name, "." + "." + uuid + ".partial" has 46 bytes, so uuidStart is 2 and index
    // 1 must be the dot. For ".a.<uuid>.partial" (47 bytes), uuidStart is 3 and index 2 is
    // checked. Below 2, the leading dot and the separating dot would be one byte.
    const qsizetype uuidStart = name.size() - hiddenSuffix.size() - uuidLength;
    return uuidStart >= 2 && name.startsWith('.') && name.endsWith(hiddenSuffix)
        && name[uuidStart - 1] == '.' && !name.contains('/')
        && !QUuid::fromString(QLatin1StringView(name.mid(uuidStart, uuidLength))).isNull();
}

// Absent when the text does not convert, an empty field included, so a damaged digit rejects the
// whole note instead of reading as 0.
std::optional<std::uint64_t> number(const QByteArray &text)
{
    bool isNumber = false;
    const std::uint64_t value = text.toULongLong(&isNumber);
    return isNumber ? std::optional(value) : std::nullopt;
}

// The value of a "key value" line.
std::optional<QByteArray> field(const QByteArray &line, const QByteArray &key)
{
    // The space keeps a key from matching a longer one: "inode 7" gives "7", while "inodes 7"
    // gives nothing for "inode".
    const QByteArray prefix = key + ' ';
    return line.startsWith(prefix) ? std::optional(line.mid(prefix.size())) : std::nullopt;
}

// The values of the lines after the heading, one a key in that order, before the end mark.
std::optional<QList<QByteArray>> values(const QByteArray &text, const QList<QByteArray> &keys)
{
    // A text ending in a new line splits into one more, empty, element. With the eight keys of the
    // newest format, that is heading + 8 fields + end mark + empty = 11 elements. The heading
    // itself was already checked by read().
    const QList<QByteArray> lines = text.split('\n');
    // The heading, the fields and the end mark, each ended by a new line.
    if (lines.size() != keys.size() + 3 || lines[keys.size() + 1] != endMark
        || !lines.back().isEmpty())
        return std::nullopt;
    QList<QByteArray> found;
    for (qsizetype index = 0; index < keys.size(); ++index) {
        std::optional<QByteArray> value = field(lines[index + 1], keys[index]);
        if (!value)
            return std::nullopt;
        found.push_back(std::move(*value));
    }
    return found;
}

// An empty volume is written as "-". Any real volume has "-" escaped to "%2D", so it never reads
// back as none.
QByteArray volumeText(const QString &volume)
{
    // "-" itself is escaped: it stands for none.
    return volume.isEmpty() ? none : volume.toUtf8().toPercentEncoding({}, none);
}

// "%2D" decodes to "-", while a bare "-" means no volume.
QString volumeOf(const QByteArray &text)
{
    return text == none ? QString() : QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

// QFile::encodeName gives the place in the file system's byte encoding; those bytes are then
// escaped like folder and name.
QByteArray placeText(const QString &place)
{
    return place.isEmpty() ? none : escaped(QFile::encodeName(place));
}

// Absent for text that is no place: a place starts at its file system's root.
std::optional<QString> placeOf(const QByteArray &text)
{
    // A note with no place is whole; only an unreadable place rejects it.
    if (text == none)
        return QString();
    const QString place = QFile::decodeName(QByteArray::fromPercentEncoding(text));
    return place.startsWith(QLatin1Char('/')) ? std::optional(place) : std::nullopt;
}

// The outer optional is absent when the field can't be read. The inner one is absent when the note
// says "-". text() writes nanoseconds as nine digits, so 12 s 500 ns is "12.000000500", read back
// as seconds 12 and nanoseconds 500. A text without exactly one dot, or with 1'000'000'000
// nanoseconds or more, is rejected.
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

// fromHex skips characters that aren't hex digits, so only a text that toHex writes again
// unchanged (lower-case, even length) is accepted. An empty result is refused, since it would be
// confused with "-".
std::optional<QByteArray> handleBytes(const QByteArray &text)
{
    if (text == none)
        return QByteArray();
    const QByteArray bytes = QByteArray::fromHex(text);
    return !bytes.isEmpty() && bytes.toHex() == text ? std::optional(bytes) : std::nullopt;
}

// The check every format ends with, so a note cut short or filled with stale bytes rarely passes
// as a path.
std::optional<NotedFile> withHiddenName(NotedFile file)
{
    if (!file.folder.startsWith('/') || !isHiddenName(file.name))
        return std::nullopt;
    return file;
}

// The first line is the folder's inode and the rest is the file's path. end is -1 with no new
// line, and 0 with an empty first line; both are rejected. The path splits at its last slash:
// "/.x.<uuid>.partial" gives folder "/". No device, birth time, handle, volume or place is known,
// and isDeviceNoted is false.
std::optional<NotedFile> readEarliestFormat(const QByteArray &text)
{
    const qsizetype end = text.indexOf('\n');
    const std::optional<std::uint64_t> inode = number(text.left(end));
    if (end <= 0 || !inode)
        return std::nullopt;
    const QByteArray path = text.mid(end + 1);
    const qsizetype slash = path.lastIndexOf('/');
    return withHiddenName({slash == 0 ? QByteArray("/") : path.left(slash), path.mid(slash + 1),
                           {0, *inode, std::nullopt, {}}, false});
}

} // namespace

// A note of the earliest format keeps no device, so the drive test is skipped there, and the
// likeness of the numbers alone decides.
bool NotedFile::isFolderSeenAs(const platform::FolderIdentity &seen) const
{
    // Only a birth time missing on one side leaves the number alone to tell.
    return (!isDeviceNoted || platform::FolderIdentity::isOnSameDrive(folderIdentity, seen))
        && platform::FolderIdentity::likeness(folderIdentity, seen)
        != platform::FolderIdentity::Likeness::other;
}

// Requires a noted device, so a note of the earliest format never matches a folder met on a walk.
bool NotedFile::isFolderMetAs(const platform::FolderIdentity &met) const
{
    return isDeviceNoted && isFolderSeenAs(met);
}

// Both a volume identifier and a place are needed. Notes of formats 2 and 3, and of the earliest
// format, have no place, so they give none.
std::optional<platform::DrivePlace> NotedFile::folderOnDrive() const
{
    if (folderIdentity.volume.isEmpty() || folderPlace.isEmpty())
        return std::nullopt;
    return platform::DrivePlace{folderIdentity.volume, folderPlace};
}

// The name's bytes become a QString through the file system's encoding before entry() joins it to
// the folder's place.
std::optional<platform::DrivePlace> NotedFile::fileOnDrive() const
{
    const std::optional<platform::DrivePlace> folder = folderOnDrive();
    return folder ? std::optional(folder->entry(QFile::decodeName(name))) : std::nullopt;
}

// Writes the newest format, with every field present and "-" where the drive or file system gives
// no value, so read() takes the same eight keys back in the same order.
QByteArray NotedFile::text() const
{
    const std::optional<platform::BirthTime> &birth = folderIdentity.birthTime;
    const QByteArray &handle = folderIdentity.handle;
    return heading + '\n' + "volume " + volumeText(folderIdentity.volume) + '\n' + "place "
        + placeText(folderPlace) + '\n' + "device "
        + QByteArray::number(folderIdentity.device) + '\n' + "inode "
        + QByteArray::number(folderIdentity.inode) + '\n' + "birth "
        + (birth ? QByteArray::number(birth->seconds) + '.'
                       + QByteArray::number(birth->nanoseconds).rightJustified(9, '0')
                 : none)
        + '\n' + "handle " + (handle.isEmpty() ? none : handle.toHex()) + '\n' + "folder "
        + escaped(folder) + '\n' + "name " + escaped(name) + '\n' + endMark + '\n';
}

// The newest heading implies both place and volume, and format 3 implies the volume only. A text
// with none of the three headings is tried as the earliest format.
std::optional<NotedFile> NotedFile::read(const QByteArray &text)
{
    const bool notesPlace = text.startsWith(heading + '\n');
    const bool notesVolume = notesPlace || text.startsWith(headingWithoutPlace + '\n');
    if (!notesVolume && !text.startsWith(headingWithoutVolume + '\n'))
        return readEarliestFormat(text);
    QList<QByteArray> keys{"device", "inode", "birth", "handle", "folder", "name"};
    if (notesPlace)
        keys.prepend("place");
    if (notesVolume)
        keys.prepend("volume");
    std::optional<QList<QByteArray>> fields = values(text, keys);
    if (!fields)
        return std::nullopt;
    // Volume and place are taken off the front, so the remaining six fields sit at the same
    // indexes in every format. A note without a place holds an empty, present place.
    const QString volume = notesVolume ? volumeOf(fields->takeFirst()) : QString();
    const std::optional<QString> place = notesPlace ? placeOf(fields->takeFirst()) : QString();
    const std::optional<std::uint64_t> deviceNumber = number((*fields)[0]);
    const std::optional<std::uint64_t> inodeNumber = number((*fields)[1]);
    const std::optional<std::optional<platform::BirthTime>> birthRead = birthTime((*fields)[2]);
    std::optional<QByteArray> handleRead = handleBytes((*fields)[3]);
    if (!place || !deviceNumber || !inodeNumber || !birthRead || !handleRead)
        return std::nullopt;
    return withHiddenName({QByteArray::fromPercentEncoding((*fields)[4]),
                           QByteArray::fromPercentEncoding((*fields)[5]),
                           {*deviceNumber, *inodeNumber, *birthRead, std::move(*handleRead),
                            volume},
                           true, *place});
}

} // namespace tallyro::history
