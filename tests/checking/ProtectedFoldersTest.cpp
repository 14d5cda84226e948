/*
 * Checks, through table-driven cases, which protected home folders and drives a set of locations
 * is reported to touch. It also checks how two paths are judged to overlap, how a volume's
 * removable and internal flags pick external drives, and the wording of the access prompt built
 * from the names.
 */
#include "checking/ProtectedFolders.h"

#include "FakeVolumes.h"

#include <gtest/gtest.h>

namespace tallyro::checking {
namespace {

using history::LocationKind;
using history::LocationRecord;

// path and scanPath are set alike; the name defaults to empty and is what a volume's entry quotes,
// as in files on “Backup”.
LocationRecord location(const QString &path, LocationKind kind = LocationKind::folder,
                        const QString &name = QString())
{
    LocationRecord record;
    record.path = path;
    record.scanPath = path;
    record.kind = kind;
    record.name = name;
    return record;
}

// The full list in protectedFolders() order, expected whenever a location covers the home itself
// or the whole startup drive.
QStringList allProtectedNames()
{
    QStringList names;
    for (const ProtectedFolder &folder : protectedFolders())
        names.append(folder.name);
    return names;
}

TEST(ProtectedFoldersTest, NamesTheProtectedPlacesLocationsTouch)
{
    const QString home = QStringLiteral("/home/me");
    const auto always = [](const LocationRecord &) { return true; };
    const auto never = [](const LocationRecord &) { return false; };
    struct Case {
        const char *label;
        std::vector<LocationRecord> records;
        // The predicate given to protectedFolderNames: with `always` a volume location adds a
        // "files on" entry, with `never` it adds none.
        std::function<bool(const LocationRecord &)> test;
        QStringList expected;
    };
    // In the Backup case the volume comes first in the records but its entry follows Music, and
    // Music plus Music/a yield Music once. A folder on an external drive adds no entry, and a
    // lowercase desktop still names Desktop.
    const Case cases[] = {
        {"home", {location(home)}, never, allProtectedNames()},
        {"whole startup drive", {location(QStringLiteral("/"), LocationKind::volume)}, always,
         allProtectedNames()},
        {"inside Documents", {location(home + QStringLiteral("/Documents/Taxes"))}, never,
         {QStringLiteral("Documents")}},
        {"case ignored", {location(home + QStringLiteral("/desktop"))}, never,
         {QStringLiteral("Desktop")}},
        {"removable drive after the folders",
         {location(QStringLiteral("/media/Backup"), LocationKind::volume,
                   QStringLiteral("Backup")),
          location(home + QStringLiteral("/Music")), location(home + QStringLiteral("/Music/a"))},
         always,
         {QStringLiteral("Music"), QStringLiteral("files on \u201CBackup\u201D")}},
        {"internal drive",
         {location(QStringLiteral("/media/Backup"), LocationKind::volume, QStringLiteral("B"))},
         never, {}},
        {"folder on an external drive", {location(QStringLiteral("/media/Backup/x"))}, always,
         {}},
        {"no records", {}, always, {}},
    };
    for (const Case &item : cases)
        EXPECT_EQ(protectedFolderNames(item.records, home, item.test), item.expected)
            << item.label;
}

TEST(ProtectedFoldersTest, PathsOverlapByWholeComponentsIgnoringCase)
{
    struct Case {
        const char *first;
        const char *second;
        bool expected;
    };
    // Overlap holds either way round and ignores a trailing slash, case and "..". Photo and Photos
    // differ because only whole components match, and the root overlaps every path.
    const Case cases[] = {
        {"/Users/a", "/Users/a/Documents", true},
        {"/Users/A/documents/", "/users/a", true},
        {"/Users/b/../a/x", "/Users/a", true},
        {"/Users/a/Photo", "/Users/a/Photos", false},
        {"/", "/anything", true},
    };
    for (const Case &item : cases)
        EXPECT_EQ(pathsOverlap(QString::fromUtf8(item.first), QString::fromUtf8(item.second)),
                  item.expected)
            << item.first << " " << item.second;
}

TEST(ProtectedFoldersTest, VolumeFlagsPickRemovableAndExternalVolumes)
{
    FakeVolumes volumes;
    const auto add = [&](const char *path, std::optional<bool> removable,
                         std::optional<bool> internal) {
        // Each fake volume sits at the given path; a location below it, as /media/stick/a, belongs
        // to that volume.
        platform::Volume volume = diskVolume(QString::fromUtf8(path), QStringLiteral("u"), {});
        volume.isRemovable = removable;
        volume.isInternal = internal;
        volumes.volumes.push_back(volume);
    };
    add("/media/stick", true, true);
    add("/media/usb", false, false);
    add("/media/inside", false, true);
    add("/media/unknown", std::nullopt, std::nullopt);
    // True when the holding volume is removable or reported not internal. False when it is
    // internal and fixed, when both flags are unknown, or when no volume holds the path.
    EXPECT_TRUE(volumeFlags(location(QStringLiteral("/media/stick/a")), volumes));
    EXPECT_TRUE(volumeFlags(location(QStringLiteral("/media/usb")), volumes));
    EXPECT_FALSE(volumeFlags(location(QStringLiteral("/media/inside")), volumes));
    EXPECT_FALSE(volumeFlags(location(QStringLiteral("/media/unknown")), volumes));
    EXPECT_FALSE(volumeFlags(location(QStringLiteral("/elsewhere")), volumes));
}

TEST(ProtectedFoldersTest, PromptListsTheNamesInTheUsersLanguage)
{
    // One name gives this exact sentence; three names are joined with commas and a final "and"
    // before the period.
    EXPECT_EQ(accessPromptText({QStringLiteral("Desktop")}),
              QStringLiteral("macOS will ask before Tallyro can read your Desktop. Choose Allow "
                             "for each one you want included. Anything you don't allow is "
                             "skipped, and Tallyro keeps checking everything else."));
    EXPECT_TRUE(accessPromptText({QStringLiteral("Desktop"), QStringLiteral("Documents"),
                                  QStringLiteral("Downloads")})
                    .contains(QStringLiteral("your Desktop, Documents, and Downloads. ")));
}

} // namespace
} // namespace tallyro::checking
