/*
 * Checks the presenters of the locations screens, which turn records, summaries and live activity
 * into the words, colours, widths and spoken names a view shows. Most tests build one input, call
 * a static of, parts or text function and compare the whole result, so each result type's equality
 * decides what must match. Table cases run in order against one shared input, and SCOPED_TRACE or
 * a streamed label names the failing entry. Only the drive-button test builds a widget; it opens
 * and hides the button's menu to check what a screen reader is offered. The last test gathers
 * texts from several presenters and rejects words of another platform.
 */
#include "ui/locations/AccessGuidance.h"
#include "ui/locations/AddDriveButton.h"
#include "ui/locations/CheckingProgressText.h"
#include "ui/locations/DisplayPath.h"
#include "ui/locations/LocationRowPresenter.h"
#include "ui/locations/SetupResult.h"
#include "ui/locations/SpaceBreakdown.h"
#include "ui/locations/StartupLoginState.h"
#include "ui/locations/StatusBadge.h"
#include "ui/locations/UnreadableSummary.h"

#include <QAccessible>
#include <QMenu>

#include <gtest/gtest.h>

namespace tallyro::ui {
namespace {

using history::LocationID;
using history::LocationStatus;
using Hindrance = checking::AccessState::Hindrance;

// Gives a record whose id and name are the same string, so each setup case can pick its location
// by id alone; every other field keeps its default.
history::LocationRecord record(const QString &id)
{
    history::LocationRecord location;
    location.id = LocationID{id};
    location.name = id;
    return location;
}

// One summary holds every kind of outcome at once, and each case picks its location by id, so a
// location listed in several places shows which rule wins.
TEST(SetupResultTest, TheFirstRuleThatAppliesGivesTheText)
{
    checking::CheckRunSummary summary;
    // The fifth field is the count of folders that couldn't be read: 0 gives the every-file text,
    // while 1 and 3 give the singular and plural wording.
    summary.committed = {{LocationID{"read"}, true, {}, 1'200, 0, {}},
                         {LocationID{"one"}, true, {}, 10, 1, {}},
                         {LocationID{"three"}, true, {}, 10, 3, {}}};
    // A paused location is listed as unavailable but expects the not-checked-yet text, so only
    // some unavailable statuses have wording of their own.
    summary.unavailable = {{LocationID{"locked"}, LocationStatus::needsAccess},
                           {LocationID{"covered"}, LocationStatus::needsAccess},
                           {LocationID{"moved"}, LocationStatus::needsAccess},
                           {LocationID{"unplugged"}, LocationStatus::disconnected},
                           {LocationID{"paused"}, LocationStatus::paused}};
    // The hindrance chooses among the three needs-access texts; without one of these entries,
    // locked, covered and moved could not be told apart.
    summary.hindrances = {{LocationID{"locked"}, Hindrance::unreachable},
                          {LocationID{"covered"}, Hindrance::coveredByMount},
                          {LocationID{"moved"}, Hindrance::notAtPath}};
    // Locked also has a failure here, yet its case expects the access text, so the unavailable
    // rule comes first. The failure with an empty id does not reach the record with an empty id,
    // which still reads as not checked yet.
    summary.failures = {{LocationID{"locked"}, QStringLiteral("refused")},
                        {LocationID{"broken"}, QStringLiteral("Disk error.")},
                        {LocationID{}, QStringLiteral("The run failed.")}};
    struct Case {
        QString id;
        // The flag is false only for the fully read location, and only committed locations carry a
        // byte figure; the others leave it empty.
        SetupResult expected;
    };
    const std::vector<Case> cases{
        {"read", {QStringLiteral("Every file was read."), false, 1'200}},
        {"one",
         {QStringLiteral("1 folder couldn't be checked. Everything else is included."), true, 10}},
        {"three",
         {QStringLiteral("3 folders couldn't be checked. Everything else is included."), true,
          10}},
        {"locked", {QStringLiteral("Tallyro needs access to this folder."), true, {}}},
        {"covered",
         {QStringLiteral("A mount covers this folder. Tallyro checks it again once the mount "
                         "goes."),
          true,
          {}}},
        {"moved",
         {QStringLiteral("This folder is no longer at its path. Choose it again to continue "
                         "checking."),
          true,
          {}}},
        {"unplugged", {QStringLiteral("Reconnect this drive to continue checking."), true, {}}},
        {"broken", {QStringLiteral("This location couldn't be checked. Disk error."), true, {}}},
        {"paused", {QStringLiteral("Not checked yet."), true, {}}},
        {"unknown", {QStringLiteral("Not checked yet."), true, {}}},
        {"", {QStringLiteral("Not checked yet."), true, {}}},
    };
    // SCOPED_TRACE prints the id when a case fails, since the cases share one EXPECT_EQ.
    for (const Case &rule : cases) {
        SCOPED_TRACE(rule.id.toStdString());
        EXPECT_EQ(SetupResult::of(record(rule.id), summary), rule.expected);
    }
}

// The home prefix is shortened only when a whole path component matches: a sibling path that
// merely starts with the home text stays in full.
TEST(DisplayPathTest, TheHomeFolderIsATilde)
{
    const QString home = QStringLiteral("/home/quill");
    EXPECT_EQ(displayPath(QStringLiteral("/home/quill"), home), QStringLiteral("~"));
    EXPECT_EQ(displayPath(QStringLiteral("/home/quill/Documents"), home),
              QStringLiteral("~/Documents"));
    EXPECT_EQ(displayPath(QStringLiteral("/home/quillan"), home), QStringLiteral("/home/quillan"));
    EXPECT_EQ(displayPath(QStringLiteral("/media/disk"), home), QStringLiteral("/media/disk"));
}

TEST(CheckingProgressTextTest, FilesBytesAndMinutes)
{
    // The fields are the name, the file count, the byte count, the seconds elapsed and a flag.
    // 127.6 seconds is shown as 2:07, so part seconds are dropped, not rounded (rounding would
    // give 2:08). 1,200,000,000 bytes shows as 1.2 GB, in units of 1,000.
    app::CheckActivity activity{QStringLiteral("Music"), 12'345, 1'200'000'000, 127.6, false};
    EXPECT_EQ(checkingProgressText(activity),
              QStringLiteral("12,345 files \u00B7 1.2 GB \u00B7 2:07"));
    // With nothing counted yet, the text still has all three parts, and zero bytes is spelled out
    // instead of given a unit.
    EXPECT_EQ(checkingProgressText({QStringLiteral("Music"), 0, 0, 0, true}),
              QStringLiteral("0 files \u00B7 0 bytes \u00B7 0:00"));
}

TEST(AddDriveButtonTest, ADriveIsOfferedWithItsAvailableSpace)
{
    checking::DriveInfo data;
    data.name = QStringLiteral("Data");
    data.availableBytes = 1'200'000'000'000;
    // 1,200,000,000,000 bytes reads as 1.20 TB here, with two decimals, while the next test
    // expects 5.0 MB with one.
    EXPECT_EQ(AddDriveButton::itemTitle(data), QStringLiteral("Data \u2014 1.20 TB available"));
}

// While its list is open, a screen reader finds it under the button and reads each drive.
TEST(AddDriveButtonTest, TheOpenListIsReadDriveByDrive)
{
    checking::DriveInfo data;
    data.name = QStringLiteral("Data & Photos");
    data.availableBytes = 1'200'000'000'000;
    checking::DriveInfo backup;
    backup.name = QStringLiteral("Backup");
    backup.availableBytes = 5'000'000;
    // The button is shown so that clicking it can open its menu and the accessibility tree has a
    // visible widget to describe.
    AddDriveButton button;
    button.setDrives({data, backup});
    button.show();
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(spoken, nullptr);
    // While closed, the button reports no children but says it has a popup and that the popup is
    // collapsed.
    EXPECT_EQ(spoken->childCount(), 0);
    EXPECT_TRUE(spoken->state().hasPopup);
    EXPECT_TRUE(spoken->state().collapsed);

    // Clicking opens the menu; once it is visible, the button reports it as its only child with
    // the popup-menu role.
    button.click();
    ASSERT_TRUE(button.menu()->isVisible());
    EXPECT_TRUE(spoken->state().expanded);
    ASSERT_EQ(spoken->childCount(), 1);
    QAccessibleInterface *list = spoken->child(0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::PopupMenu);
    EXPECT_EQ(spoken->indexOfChild(list), 0);
    QStringList items;
    // Each item's spoken name is its title; the ampersand in the drive name is read literally, not
    // taken as a shortcut marker.
    for (int index = 0; index < list->childCount(); ++index)
        items << list->child(index)->text(QAccessible::Name);
    EXPECT_EQ(items, (QStringList{QStringLiteral("Data & Photos \u2014 1.20 TB available"),
                                  QStringLiteral("Backup \u2014 5.0 MB available")}));

    // Once the menu is hidden, the child disappears again, so the list is only offered while it is
    // open.
    button.menu()->hide();
    EXPECT_EQ(spoken->childCount(), 0);
}

TEST(StatusBadgeTest, WordsAndColoursByStatus)
{
    struct Case {
        LocationStatus status;
        bool notCheckedYet;
        StatusBadge::Look look;
    };
    // The not-checked-yet flag changes only the active word: checking and paused keep their words
    // with it set. Needs access and disconnected share the estimate fill and the attention word
    // colour.
    const std::vector<Case> cases{
        {LocationStatus::active, false, {"Active", ThemeColor::reductionFill(), ThemeColor::ink()}},
        {LocationStatus::active, true,
         {"Not checked yet", ThemeColor::reductionFill(), ThemeColor::ink()}},
        {LocationStatus::checking, true,
         {"Checking", ThemeColor::reductionFill(), ThemeColor::ink()}},
        {LocationStatus::paused, true, {"Paused", ThemeColor::inkSecondary(), ThemeColor::ink()}},
        {LocationStatus::needsAccess, true,
         {"Needs access", ThemeColor::estimate(), ThemeColor::attention()}},
        {LocationStatus::disconnected, false,
         {"Disconnected", ThemeColor::estimate(), ThemeColor::attention()}},
    };
    // The word is streamed after the check so a failure names the row.
    for (const Case &badge : cases)
        EXPECT_EQ(StatusBadge::look(badge.status, badge.notCheckedYet), badge.look)
            << badge.look.word.toStdString();
}

TEST(LocationRowPresenterTest, BeforeTheFirstCheckAndWhileChecked)
{
    history::TrackedLocation location;
    location.name = QStringLiteral("Music");
    location.path = QStringLiteral("/home/quill/Music");
    location.trackedBytes = 2'000;
    // An empty second argument means no location is being checked now. Without a tracking start,
    // the tracked figure shows as a dash and the last check as not checked yet. The spoken name
    // still gives 2,000 bytes as 2 KB.
    const LocationRowPresenter waiting = LocationRowPresenter::of(location, std::nullopt);
    EXPECT_TRUE(waiting.notCheckedYet);
    EXPECT_EQ(waiting.trackedText, QStringLiteral("\u2014"));
    EXPECT_EQ(waiting.lastCheckText, QStringLiteral("Not checked yet"));
    EXPECT_EQ(waiting.accessibleName,
              QStringLiteral("Music, /home/quill/Music. 2 KB tracked. Status: Active."));

    location.status = LocationStatus::needsAccess;
    const LocationRowPresenter checked =
        LocationRowPresenter::of(location, QStringLiteral("Music"));
    EXPECT_EQ(checked.shownStatus, LocationStatus::checking);
    EXPECT_FALSE(checked.notCheckedYet);
    // The spoken status is the stored one.
    EXPECT_TRUE(checked.accessibleName.endsWith(QStringLiteral("Status: Needs access.")));
    // A check of another location leaves this row's stored status in place.
    EXPECT_EQ(LocationRowPresenter::of(location, QStringLiteral("Films")).shownStatus,
              LocationStatus::needsAccess);

    // Once a tracking start is set, the tracked bytes replace the dash, and the last check time is
    // shown with a narrow no-break space before the day period.
    location.trackingStart = history::LocalDay{2026, 3, 7};
    location.lastCheck = QDateTime(QDate(2026, 3, 7), QTime(15, 41));
    const LocationRowPresenter tracked = LocationRowPresenter::of(location, std::nullopt);
    EXPECT_EQ(tracked.trackedText, QStringLiteral("2 KB"));
    EXPECT_EQ(tracked.lastCheckText, QStringLiteral("Mar 7, 2026, 3:41\u202FPM"));
}

TEST(LocationRowPresenterTest, AFailedCheckShowsInPlaceOfItsStatusUntilItIsCheckedAgain)
{
    history::TrackedLocation location;
    location.name = QStringLiteral("Music");
    location.path = QStringLiteral("/media/quill/Music");
    location.trackingStart = history::LocalDay{2026, 3, 7};
    const QString failure = QStringLiteral("The drive \u201cMusic\u201d isn't answering.");

    // A failure turns the badge into the failed look with the attention word colour, and the
    // spoken name reads the failure in full after the status.
    const LocationRowPresenter failed = LocationRowPresenter::of(location, std::nullopt, failure);
    EXPECT_EQ(failed.failure, failure);
    EXPECT_EQ(failed.badge, StatusBadge::failedLook());
    EXPECT_EQ(failed.badge.wordColor, ThemeColor::attention());
    // Read as the badge shows it.
    EXPECT_TRUE(
        failed.accessibleName.endsWith(QStringLiteral("Status: Check failed. ") + failure))
        << failed.accessibleName.toStdString();

    // Being checked again, it shows that instead.
    const LocationRowPresenter retried =
        LocationRowPresenter::of(location, QStringLiteral("Music"), failure);
    EXPECT_EQ(retried.failure, std::nullopt);
    EXPECT_EQ(retried.badge, StatusBadge::look(LocationStatus::checking, false));

    // A drive's label can't reorder the sentence it stands in.
    const LocationRowPresenter labelled = LocationRowPresenter::of(
        location, std::nullopt,
        QStringLiteral("The drive \u201cA\u202Eb\u201d isn't answering."));
    EXPECT_EQ(labelled.failure,
              QStringLiteral("The drive \u201cA\u27E8RLO\u27E9b\u201d isn't answering."));
}

TEST(LocationRowPresenterTest, ARowThatNeedsAccessSaysWhenAMountCoversItOrItMoved)
{
    history::TrackedLocation location;
    location.name = QStringLiteral("bob");
    location.path = QStringLiteral("/home/bob");
    location.status = LocationStatus::needsAccess;
    struct Case {
        history::LocationKind kind;
        Hindrance hindrance;
        std::optional<QString> guidance;
    };
    // An unreachable location gets no guidance, while a mount or a moved path gets a sentence
    // whose noun follows the kind: folder or drive. In every case the badge keeps the needs-access
    // look.
    const Case cases[] = {
        {history::LocationKind::folder, Hindrance::unreachable, std::nullopt},
        {history::LocationKind::folder, Hindrance::coveredByMount,
         QStringLiteral("A mount covers this folder. Tallyro checks it again once the mount "
                        "goes.")},
        {history::LocationKind::volume, Hindrance::coveredByMount,
         QStringLiteral("A mount covers this drive. Tallyro checks it again once the mount "
                        "goes.")},
        {history::LocationKind::folder, Hindrance::notAtPath,
         QStringLiteral("This folder is no longer at its path. Choose it again to continue "
                        "checking.")},
    };
    for (const auto &[kind, hindrance, guidance] : cases) {
        SCOPED_TRACE(int(hindrance));
        location.kind = kind;
        const LocationRowPresenter row =
            LocationRowPresenter::of(location, std::nullopt, std::nullopt, hindrance);
        EXPECT_EQ(row.guidance, guidance);
        EXPECT_EQ(row.badge, StatusBadge::look(LocationStatus::needsAccess, true));
        // When there is guidance, the spoken name ends with it instead of the plain status.
        EXPECT_TRUE(row.accessibleName.endsWith(
            guidance.value_or(QStringLiteral("Status: Needs access."))))
            << row.accessibleName.toStdString();
    }
    // Found again, the row says nothing of what hindered it.
    location.status = LocationStatus::active;
    EXPECT_EQ(
        LocationRowPresenter::of(location, std::nullopt, std::nullopt, Hindrance::coveredByMount)
            .guidance,
        std::nullopt);
}

TEST(LocationRowPresenterTest, LastCheckIsTheLocalesAbbreviatedDateAndShortTime)
{
    history::TrackedLocation location;
    location.name = QStringLiteral("Music");
    location.path = QStringLiteral("/home/quill/Music");
    location.trackingStart = history::LocalDay{2026, 12, 15};
    location.lastCheck = QDateTime(QDate(2026, 12, 15), QTime(2, 20));
    // The same moment in two locales gives two different orders, abbreviations and clocks, so the
    // text comes from the locale passed in.
    const std::pair<const char *, const char *> cases[] = {
        {"en_US", "Dec 15, 2026, 2:20\u202FAM"},
        {"de_DE", "15. Dez. 2026, 02:20"},
    };
    for (const auto &[localeName, expected] : cases) {
        const QLocale locale(QString::fromLatin1(localeName));
        EXPECT_EQ(
            LocationRowPresenter::of(location, std::nullopt, std::nullopt,
                                     Hindrance::unreachable, locale)
                .lastCheckText,
            QString::fromUtf8(expected))
            << localeName;
    }
}

TEST(UnreadableSummaryTest, TwentyFoldersAreListedThenACount)
{
    // The title counts folders and says the earlier results remain; two or more take the plural.
    EXPECT_EQ(UnreadableSummary::title(1),
              QStringLiteral("1 folder couldn't be checked. Your last results are still "
                             "available."));
    EXPECT_TRUE(UnreadableSummary::title(2).startsWith(QStringLiteral("2 folders ")));
    std::vector<history::UnreadableFolder> folders;
    for (int index = 0; index < 21; ++index)
        folders.push_back({QByteArray("cache/") + QByteArray::number(index), true});
    const QStringList twentyOne = UnreadableSummary::lines(folders);
    ASSERT_EQ(twentyOne.size(), 21);
    // Twenty-one folders give twenty names and a final count of the rest, so the list still has 21
    // lines.
    EXPECT_EQ(twentyOne.back(), QStringLiteral("and 1 more"));
    folders.pop_back();
    const QStringList twenty = UnreadableSummary::lines(folders);
    ASSERT_EQ(twenty.size(), 20);
    // With exactly twenty, every folder is named and no count line is added.
    EXPECT_EQ(twenty.back(), QStringLiteral("cache/19"));
}

// Gives each part's id in order, so a whole breakdown can be compared as one list.
std::vector<QString> ids(const std::vector<SpaceBreakdown::Part> &parts)
{
    std::vector<QString> shown;
    for (const SpaceBreakdown::Part &part : parts)
        shown.push_back(part.id);
    return shown;
}

TEST(SpaceBreakdownTest, PartsOfNoBytesAreLeftOut)
{
    history::UsedSpaceBreakdown breakdown;
    breakdown.files = 400;
    breakdown.notVisible = 100;
    breakdown.total = 1'000;
    const std::vector<SpaceBreakdown::Part> parts = SpaceBreakdown::parts(breakdown);
    // The not-visible bytes show as the hidden part. Free is the total less the other parts: 1,000
    // - 400 - 100 = 500. Parts with no bytes are left out.
    EXPECT_EQ(ids(parts), (std::vector<QString>{"files", "hidden", "free"}));
    EXPECT_EQ(parts.back().bytes, 500);

    // More than the capacity: no free part.
    breakdown.otherVolumes = 700;
    // 400 + 100 + 700 = 1,200 is over the total of 1,000, so there is no free part and other
    // volumes comes last.
    EXPECT_EQ(ids(SpaceBreakdown::parts(breakdown)),
              (std::vector<QString>{"files", "hidden", "volumes"}));
    // On Linux only other btrfs subvolumes share a drive, the startup drive's too.
    EXPECT_EQ(SpaceBreakdown::parts(breakdown).back().detail,
              QStringLiteral("Other volumes that share this drive."));
    // A default breakdown has no bytes anywhere and gives no parts at all.
    EXPECT_TRUE(SpaceBreakdown::parts({}).empty());
}

TEST(SpaceBreakdownTest, SegmentWidths)
{
    struct Case {
        std::vector<std::int64_t> bytes;
        std::int64_t total;
        double width;
        std::vector<double> expected;
    };
    // Gaps of 1 point between parts come off the width first, and no part is drawn narrower than
    // 1.5. In the second case, 1 gap leaves 100 points: 999,999,990 bytes take 99.999999, and 10
    // bytes, about 0.000001, are raised to 1.5. With no capacity, or with gaps wider than the bar,
    // every part gets the minimum.
    const std::vector<Case> cases{
        // 2 gaps of 1 point leave 200 points for 1,000 bytes.
        {{500, 300, 200}, 1'000, 202, {100, 60, 40}},
        // A few bytes on a large drive still show.
        {{999'999'990, 10}, 1'000'000'000, 101, {99.999999, 1.5}},
        // No capacity: every part at the minimum, and nothing divides by it.
        {{5, 7}, 0, 100, {1.5, 1.5}},
        // Narrower than the gaps.
        {{5, 7, 9}, 21, 1, {1.5, 1.5, 1.5}},
        {{}, 100, 100, {}},
    };
    for (const Case &bar : cases) {
        const std::vector<double> widths =
            SpaceBreakdown::segmentWidths(bar.bytes, bar.total, bar.width);
        // The sizes are asserted first so that the index loop never reads past either list.
        ASSERT_EQ(widths.size(), bar.expected.size());
        for (std::size_t index = 0; index < widths.size(); ++index)
            EXPECT_NEAR(widths[index], bar.expected[index], 1e-9);
    }
}

TEST(SpaceBreakdownTest, NotesOnlyWhereTheirFigureIsKnown)
{
    history::UsedSpaceBreakdown breakdown;
    breakdown.total = 1'000;
    // With the snapshot count unknown and nothing purgeable, there are no notes.
    EXPECT_TRUE(SpaceBreakdown::notes(breakdown).isEmpty());
    breakdown.snapshotCount = 1;
    ASSERT_EQ(SpaceBreakdown::notes(breakdown).size(), 1);
    EXPECT_TRUE(SpaceBreakdown::notes(breakdown).front().startsWith(
        QStringLiteral("1 local snapshot on this volume")));
    breakdown.snapshotCount = 0;
    // A known count of zero still gives a note, so a missing figure and a zero read differently.
    EXPECT_EQ(SpaceBreakdown::notes(breakdown),
              QStringList{QStringLiteral("No local snapshots on this volume.")});
    breakdown.purgeable = 50'000'000'000;
    // The purgeable note comes before the snapshot note.
    EXPECT_TRUE(SpaceBreakdown::notes(breakdown).front().startsWith(
        QStringLiteral("50.0 GB of the used space is purgeable")));
}

TEST(StartupLoginStateTest, ByStatusAndLastFailure)
{
    using app::LoginItemStatus;
    const QString failure = QStringLiteral("Open at login couldn't be changed. Read-only.");
    struct Case {
        LoginItemStatus status;
        std::optional<QString> error;
        StartupLoginState expected;
    };
    // The status alone sets the three flags: enabled, disabled and unavailable each give a fixed
    // set. An unavailable status puts its reason in the message. A last failure fills the message
    // and leaves the flags as the status set them.
    const std::vector<Case> cases{
        {LoginItemStatus::enabled(), {}, {true, true, true, {}}},
        {LoginItemStatus::disabled(), {}, {false, true, false, {}}},
        {LoginItemStatus::unavailable(QStringLiteral("Not here.")),
         {},
         {false, false, false, QStringLiteral("Not here.")}},
        {LoginItemStatus::enabled(), failure, {true, true, true, failure}},
        {LoginItemStatus::disabled(), failure, {false, true, false, failure}},
    };
    for (const Case &state : cases)
        EXPECT_EQ(StartupLoginState::of(state.status, state.error), state.expected);
}

// Texts that would be false on Linux are said in its terms: nothing asks to "Allow" a folder,
// and no System Settings pane is named.
TEST(LinuxTextsTest, NoTextNamesTheOtherPlatform)
{
    // Every field is 1 against a total of 10, so every part has bytes and the notes have figures;
    // all their texts are gathered.
    history::UsedSpaceBreakdown breakdown{1, 1, 1, 1, 1, 1, 10};
    QStringList texts{AccessGuidance::text()};
    for (const SpaceBreakdown::Part &part : SpaceBreakdown::parts(breakdown))
        texts << part.title << part.detail.value_or(QString());
    texts << SpaceBreakdown::notes(breakdown);
    for (const QString &text : texts) {
        // Any one of these words in any gathered text fails the test, and the text is printed with
        // it.
        for (const char *word : {"macOS", "Mac", "Allow", "System Settings", "Finder",
                                 "Full Disk Access", "iCloud", "Time Machine", "Spotlight"})
            EXPECT_FALSE(text.contains(QLatin1String(word))) << text.toStdString();
    }
}

} // namespace
} // namespace tallyro::ui
