/*
 * Names the protected home folders and whole drives a set of locations touches, and builds the
 * prompt text that lists them. protectedFolderNames joins each table path to the home folder and
 * tests every record against it with pathsOverlap. It then adds the whole drives that the caller's
 * test picks, for which volumeFlags is one such test. fullDiskAccessStatus always answers absent
 * here.
 */
#include "checking/ProtectedFolders.h"

#include "checking/PathComponents.h"

#include <QLocale>

#include <algorithm>

namespace tallyro::checking {

namespace {

// Keeps a single slash between the parts: "/home/u/" and "/home/u" both give "/home/u/Desktop".
QString appendingComponent(const QString &folder, const QString &component)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + component;
    return folder + QLatin1Char('/') + component;
}

} // namespace

std::optional<bool> fullDiskAccessStatus()
{
    // Always absent, as no such grant can be told.
    return std::nullopt;
}

const std::vector<ProtectedFolder> &protectedFolders()
{
    // A function-local static, built once on first call with thread-safe initialization, so the
    // returned reference stays valid for the program's life.
    static const std::vector<ProtectedFolder> folders{
        {QStringLiteral("Desktop"), QStringLiteral("Desktop")},
        {QStringLiteral("Documents"), QStringLiteral("Documents")},
        {QStringLiteral("Downloads"), QStringLiteral("Downloads")},
        {QStringLiteral("Photos library"),
         QStringLiteral("Pictures/Photos Library.photoslibrary")},
        {QStringLiteral("Music"), QStringLiteral("Music")},
        {QStringLiteral("iCloud Drive"), QStringLiteral("Library/Mobile Documents")},
        {QStringLiteral("cloud storage folders"), QStringLiteral("Library/CloudStorage")},
        {QStringLiteral("Contacts"), QStringLiteral("Library/Application Support/AddressBook")},
        {QStringLiteral("Calendars"), QStringLiteral("Library/Calendars")},
        {QStringLiteral("other apps' data"), QStringLiteral("Library/Containers")},
    };
    return folders;
}

bool pathsOverlap(const QString &first, const QString &second)
{
    const QStringList firstComponents = standardizedPathComponents(first);
    const QStringList secondComponents = standardizedPathComponents(second);
    // Only the shared start is compared, so "/" overlaps every absolute path, and
    // "/home/u/documents/x" overlaps "/home/u/Documents" since case is ignored.
    const qsizetype shared = std::min(firstComponents.size(), secondComponents.size());
    for (qsizetype index = 0; index < shared; ++index) {
        if (firstComponents[index].compare(secondComponents[index], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

QStringList protectedFolderNames(const std::vector<history::LocationRecord> &records,
                                 const QString &home,
                                 const std::function<bool(const history::LocationRecord &)> &test)
{
    QStringList names;
    // Each folder is named at most once however many records touch it, and always in table order.
    for (const ProtectedFolder &folder : protectedFolders()) {
        const QString protectedPath = appendingComponent(home, folder.path);
        const auto touches = [&](const history::LocationRecord &record) {
            return pathsOverlap(record.path, protectedPath);
        };
        const bool touched = std::any_of(records.begin(), records.end(), touches);
        if (touched)
            names.append(folder.name);
    }
    // A drive at "/" is never named; a record can be named both through a folder it touches and as
    // a drive.
    for (const history::LocationRecord &record : records) {
        if (record.kind == history::LocationKind::volume && record.path != QLatin1String("/")
            && test(record))
            names.append(QStringLiteral("files on \u201C") + record.name
                         + QStringLiteral("\u201D"));
    }
    return names;
}

bool volumeFlags(const history::LocationRecord &record, const platform::Volumes &volumes)
{
    const std::optional<platform::Volume> volume = volumes.holding(record.scanPath);
    // A scan path on no known volume is not flagged.
    if (!volume)
        return false;
    // An unknown removable flag counts as not removable, and an unknown internal flag counts as
    // internal, so neither flags the volume.
    if (volume->isRemovable.value_or(false))
        return true;
    return volume->isInternal.has_value() && !*volume->isInternal;
}

QString accessPromptText(const QStringList &names)
{
    // The names are joined with the current locale's separators and final conjunction; an empty
    // list still yields the surrounding text.
    return QStringLiteral("macOS will ask before Tallyro can read your ")
        + QLocale().createSeparatedList(names) + QStringLiteral(". ")
        + QStringLiteral("Choose Allow for each one you want included. Anything you don't "
                         "allow is skipped, ")
        + QStringLiteral("and Tallyro keeps checking everything else.");
}

} // namespace tallyro::checking
