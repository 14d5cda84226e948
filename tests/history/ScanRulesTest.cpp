#include "BindMount.h"
#include "TakenFuseMount.h"

#include "history/ScanRules.h"
#include "platform/DrivePlace.h"
#include "platform/LinuxVolumes.h"
#include "platform/MountTable.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <utility>

#include <unistd.h>

namespace tallyro::history {
namespace {

using Paths = QSet<QByteArray>;

TEST(ScanRulesTest, WholeDriveSkipsItsSystemFolders)
{
    const ScanRules rules(QStringLiteral("/media/stick"), true, {QStringLiteral("/home/u/x")});
    EXPECT_EQ(rules.excludedPaths, systemFolderNames());
    EXPECT_TRUE(rules.excludedPaths.contains("lost+found"));
    EXPECT_TRUE(rules.uncountedPaths.isEmpty());
    EXPECT_TRUE(rules.trashPaths.isEmpty());
}

TEST(ScanRulesTest, ExcludedPlacesInsideTheRootAreUncounted)
{
    struct Case {
        const char *place;
        Paths uncounted;
        Paths trash;
    };
    const QString userID = QString::number(::getuid());
    const Case cases[] = {
        {"/home/u/.local/share/Trash", {".local/share/Trash"}, {".local/share/Trash"}},
        {"/home/u/.local/share/Tallyro/", {".local/share/Tallyro"}, {}},
        {"/home/u/Documents/../Reports/./May.csv", {"Reports/May.csv"}, {}},
        {"/home/u", {}, {}},          // the root itself
        {"/home", {}, {}},            // above the root
        {"/home/user2/a.csv", {}, {}}, // a sibling whose name starts like the root's
    };
    for (const Case &item : cases) {
        const ScanRules rules(QStringLiteral("/home/u"), false, {QLatin1String(item.place)});
        EXPECT_TRUE(rules.excludedPaths.isEmpty()) << item.place;
        EXPECT_EQ(rules.uncountedPaths, item.uncounted) << item.place;
        EXPECT_EQ(rules.trashPaths, item.trash) << item.place;
    }
    const ScanRules drive(QStringLiteral("/media/stick/"), true,
                          {QStringLiteral("/media/stick/.Trash-") + userID,
                           QStringLiteral("/media/stick/.Trash/") + userID});
    const Paths trashes{".Trash-" + userID.toUtf8(), ".Trash/" + userID.toUtf8()};
    EXPECT_EQ(drive.uncountedPaths, trashes);
    EXPECT_EQ(drive.trashPaths, trashes);
}

// The walk meets a place at its real path, whatever link the place or the root was named by.
TEST(ScanRulesTest, PlacesNamedThroughLinksAreFoundAtTheirRealPaths)
{
    QTemporaryDir top;
    const auto at = [&](const char *path) { return top.filePath(QLatin1String(path)); };
    ASSERT_TRUE(QDir().mkpath(at("tracked/data/Tallyro")));
    ASSERT_TRUE(QDir().mkpath(at("elsewhere/Tallyro")));
    for (const auto &[target, link] : {std::pair{"tracked/data", "to-data"},
                                       std::pair{"tracked", "to-tracked"},
                                       std::pair{"data", "tracked/inner"},
                                       std::pair{"../elsewhere", "tracked/out"}})
        ASSERT_TRUE(QFile::link(QLatin1String(target), at(link)));
    const struct {
        const char *root;
        const char *place;
        Paths uncounted;
    } cases[] = {
        {"tracked", "to-data/Tallyro", {"data/Tallyro"}},
        {"to-tracked", "tracked/data/Tallyro", {"data/Tallyro"}},
        {"to-tracked", "to-data/Tallyro", {"data/Tallyro"}},
        // A link inside the root: the link itself is never followed, its target is walked.
        {"tracked", "tracked/inner/Tallyro", {"inner/Tallyro", "data/Tallyro"}},
        {"tracked", "tracked/out/Tallyro", {"out/Tallyro"}},
        {"tracked", "elsewhere/Tallyro", {}},
    };
    for (const auto &each : cases) {
        const ScanRules rules(at(each.root), false, {at(each.place)});
        EXPECT_EQ(rules.uncountedPaths, each.uncounted) << each.root << " " << each.place;
        EXPECT_TRUE(rules.trashPaths.isEmpty()) << each.root << " " << each.place;
    }
}

// Places are also known by what they are on disk, so the walk knows them wherever it meets
// them; only places it can meet count: existing, on the root's device, not the root itself.
TEST(ScanRulesTest, PlacesOnTheRootsDeviceAreKnownByTheirIdentity)
{
    QTemporaryDir top;
    const auto at = [&](const char *path) { return top.filePath(QLatin1String(path)); };
    ASSERT_TRUE(QDir().mkpath(at("tracked")));
    ASSERT_TRUE(QDir().mkpath(at("elsewhere/Tallyro")));
    ASSERT_TRUE(QDir().mkpath(at("elsewhere/share/Trash")));
    QFile statement(at("elsewhere/May.csv"));
    ASSERT_TRUE(statement.open(QIODevice::WriteOnly));
    const auto identity = [](const QString &path) {
        return *fileIdentity(QFile::encodeName(path));
    };
    const struct {
        QString place;
        QSet<FileIdentity> uncounted;
        QSet<FileIdentity> trash;
    } cases[] = {
        {at("elsewhere/Tallyro"), {identity(at("elsewhere/Tallyro"))}, {}},
        {at("elsewhere/May.csv"), {identity(at("elsewhere/May.csv"))}, {}},
        {at("elsewhere/share/Trash"), {identity(at("elsewhere/share/Trash"))},
         {identity(at("elsewhere/share/Trash"))}},
        {at("elsewhere/not-yet.csv"), {}, {}},
        {at("tracked"), {}, {}},
        {QStringLiteral("/proc/self"), {}, {}}, // another device
    };
    for (const auto &each : cases) {
        const ScanRules rules(at("tracked"), false, {each.place});
        EXPECT_EQ(rules.uncountedPlaces, each.uncounted) << each.place.toStdString();
        EXPECT_EQ(rules.trashPlaces, each.trash) << each.place.toStdString();
        EXPECT_TRUE(rules.uncountedPaths.isEmpty()) << each.place.toStdString();
    }
}

// Places are followed once for all the walks of a run, and again for a walk after a mount
// change: a place that a bind mount shows the root's trash at is then known as that trash.
TEST(ScanRulesTest, PlacesFollowedBeforeAMountChangeAreFollowedAgain)
{
    QTemporaryDir top;
    const auto at = [&](const char *path) { return top.filePath(QLatin1String(path)); };
    ASSERT_TRUE(QDir().mkpath(at("tracked/shared/Trash")));
    ASSERT_TRUE(QDir().mkpath(at("share")));
    const ExcludedPlaces places({at("share/Trash")});
    EXPECT_TRUE(ScanRules(at("tracked"), false, places).uncountedPlaces.isEmpty());

    const BindMount bind(QFile::encodeName(at("tracked/shared")), QFile::encodeName(at("share")));
    if (!bind.isMounted())
        GTEST_SKIP() << "bind mounts are refused here";
    const ScanRules rules(at("tracked"), false, places);
    const QSet<FileIdentity> trash{*fileIdentity(QFile::encodeName(at("tracked/shared/Trash")))};
    EXPECT_EQ(rules.uncountedPlaces, trash);
    EXPECT_EQ(rules.trashPlaces, trash);
}

// A trash at the top of a mount lies on that mount's drive alone: a walk on that drive meets
// it through any mount of the drive, and a walk on another never asks its drive, which may not
// answer.
TEST(ScanRulesTest, TrashesAtTheTopOfMountsAreFollowedForWalksOnTheirDrivesOnly)
{
    QTemporaryDir top;
    const auto at = [&](const char *path) { return top.filePath(QLatin1String(path)); };
    const QString trashName = QFile::decodeName(topTrashNames().front());
    ASSERT_TRUE(QDir().mkpath(at("drive/") + trashName));
    ASSERT_TRUE(QDir().mkpath(at("bound")));
    const QByteArray drive = QFile::encodeName(at("drive"));
    const BindMount driveTop(drive, drive);
    const BindMount bound(drive, QFile::encodeName(at("bound")));
    if (!driveTop.isMounted() || !bound.isMounted())
        GTEST_SKIP() << "bind mounts are refused here";
    TakenFuseMount silent(at("silent"));
    if (const QString refusal = silent.mount(); !refusal.isEmpty())
        GTEST_SKIP() << refusal.toStdString();
    // Waited for far longer than a test: asked, the silent drive would be seen to be.
    const platform::LinuxVolumes volumes(platform::LinuxVolumes::Sources::system(),
                                         std::chrono::minutes(1));
    const ExcludedPlaces places(
        {silent.mountPoint + QLatin1Char('/') + trashName, at("drive/") + trashName});

    const ScanRules rules(at("bound"), false, places, std::nullopt, volumes);
    const QSet<FileIdentity> trash{*fileIdentity(QFile::encodeName(at("bound/") + trashName))};
    EXPECT_EQ(rules.uncountedPlaces, trash);
    EXPECT_EQ(rules.trashPlaces, trash);
    EXPECT_EQ(silent.takenRequests(), 0) << "the silent drive was asked";
}

// A statement known on its drive is left out where the root's mount shows it, on that drive
// alone: another drive of its label mounted at its path holds the user's own file there. A walk
// whose drive is unknown can't rule any out: it leaves each out where it was saved.
TEST(ScanRulesTest, StatementsKnownOnTheirDrivesAreLeftOutOnTheirOwnDriveAlone)
{
    QTemporaryDir top;
    ASSERT_TRUE(QDir().mkpath(top.filePath("tracked")));
    const QString tracked = QFileInfo(top.filePath("tracked")).canonicalFilePath();
    const std::optional<platform::MountEntry> mount =
        platform::MountTable::holding(*platform::MountTable::current(), tracked, std::nullopt);
    ASSERT_TRUE(mount);
    const auto statement = [&](const QString &name, const QString &volume) {
        const QString saved = tracked + QLatin1Char('/') + name;
        const std::optional<platform::DrivePlace> place =
            platform::DrivePlace::seenThrough(saved, platform::MountPlace::of(*mount), volume);
        EXPECT_TRUE(place);
        return ExcludedPlaces::OnDrive{place.value_or(platform::DrivePlace{}), saved};
    };
    // The history's folder beside the root, as every run leaves out.
    const ExcludedPlaces places({top.filePath("data")},
                                {statement(QStringLiteral("May.csv"), QStringLiteral("A")),
                                 statement(QStringLiteral("June.csv"), QStringLiteral("B"))});
    const struct {
        const char *rootVolume;
        Paths uncounted;
    } cases[] = {
        {"A", {"May.csv"}},
        {"B", {"June.csv"}},
        {"C", {}},
        {"", {"May.csv", "June.csv"}},
    };
    for (const auto &each : cases) {
        const ScanRules rules(tracked, false, places, std::nullopt, platform::Volumes::system(),
                              QLatin1String(each.rootVolume));
        EXPECT_EQ(rules.uncountedPaths, each.uncounted) << each.rootVolume;
    }
}

// A walk that can't learn its root in time, as when the drive's daemon stalls at a check's
// start, can't tell where its mount shows the drive's places: the statements that may lie on
// the drive are left out where they were saved, and those of other drives still count.
TEST(ScanRulesTest, AWalkWhoseRootDoesNotAnswerLeavesItsDrivesStatementsOutWhereSaved)
{
    QTemporaryDir top;
    TakenFuseMount silent(top.filePath("silent"));
    if (const QString refusal = silent.mount(); !refusal.isEmpty())
        GTEST_SKIP() << refusal.toStdString();
    const platform::LinuxVolumes volumes(platform::LinuxVolumes::Sources::system(),
                                         std::chrono::milliseconds(200));
    const ExcludedPlaces places(
        {top.filePath("data")},
        {{{QStringLiteral("A"), QStringLiteral("/May.csv")}, silent.mountPoint + "/May.csv"},
         {{QStringLiteral("B"), QStringLiteral("/June.csv")}, silent.mountPoint + "/June.csv"}});

    const ScanRules rules(silent.mountPoint, false, places, std::nullopt, volumes,
                          QStringLiteral("A"));
    EXPECT_GT(silent.takenRequests(), 0) << "the root was never asked";
    EXPECT_EQ(rules.uncountedPaths, Paths{"May.csv"});
}

TEST(ScanRulesTest, DefaultExclusionsListTrashesDataExecutableThenExports)
{
    const std::vector<QString> places = defaultExclusionURLs(
        QStringLiteral("/d/Tallyro"), {QStringLiteral("/e/1.csv"), QStringLiteral("/e/2.csv")},
        QStringLiteral("/home/u"));
    ASSERT_GE(places.size(), 5u);
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    EXPECT_EQ(places.front(), (dataHome.startsWith(QLatin1Char('/'))
                                   ? dataHome
                                   : QStringLiteral("/home/u/.local/share"))
                                  + QStringLiteral("/Trash"));
    const std::vector<QString> tail(places.end() - 4, places.end());
    const std::vector<QString> expectedTail{
        QStringLiteral("/d/Tallyro"), QCoreApplication::applicationFilePath(),
        QStringLiteral("/e/1.csv"), QStringLiteral("/e/2.csv")};
    EXPECT_EQ(tail, expectedTail);
    const QString rootTrash = QStringLiteral("/.Trash-") + QString::number(::getuid());
    EXPECT_NE(std::find(places.begin(), places.end(), rootTrash), places.end());
}

} // namespace
} // namespace tallyro::history
