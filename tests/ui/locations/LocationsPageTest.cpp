/*
 * Drives a shown LocationsPage over a model seeded with folder records and fake volumes. The tests
 * cover its location rows and their menus, the stop and choose-again flows, the drive list and how
 * rows lay out. Tests wait for the model's history snapshot before building the page, so its rows
 * exist. They find parts by object name: "location-" plus the record id, "locationActions", or
 * "drive-" plus the drive id. They act through menu actions, scripted chooser answers and the
 * fixture's dialog() and press() helpers. Results are read from the model's records, from widgets
 * found under the page, from accessible names and from the model's last run.
 */
#include "LocationsFixture.h"
#include "../../app/TestFiles.h"

#include "ui/foundation/GlyphTile.h"
#include "ui/foundation/StyledButton.h"
#include "ui/foundation/StyledText.h"
#include "ui/frame/ParagraphText.h"
#include "ui/frame/StatusLine.h"
#include "ui/locations/AddDriveButton.h"
#include "ui/locations/DriveRow.h"
#include "ui/locations/LocationRow.h"
#include "ui/locations/StatusBadge.h"
#include "ui/locations/LocationAdderAlerts.h"
#include "ui/locations/LocationMenu.h"
#include "ui/locations/FolderOpener.h"
#include "ui/locations/LocationsPage.h"
#include "ui/locations/SpaceBreakdownView.h"
#include "ui/locations/SymbolButton.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QPushButton>

#include <array>

namespace tallyro::ui {
namespace {

class LocationsPageTest : public LocationsFixture {
protected:
    // The page receives m_chooser, so choose-folder flows take scripted answers. It is sized and
    // shown so that layout, popups and focus behave as they do on screen.
    std::unique_ptr<LocationsPage> showPage(app::AppModel &model)
    {
        auto page = std::make_unique<LocationsPage>(model, m_chooser);
        page->resize(1200, 900);
        page->show();
        return page;
    }

    // Waits until the pages' history lists the locations.
    static bool snapshotHolds(const app::AppModel &model, std::size_t count)
    {
        // The wait polls for up to 60 seconds and returns false on timeout, so callers wrap it in
        // ASSERT_TRUE.
        return waitFor([&] { return model.history().locations.size() == count; });
    }

    static QStringList paragraphs(const QWidget &widget)
    {
        // Collects the text of every ParagraphText below the widget, in findChildren order.
        QStringList shown;
        for (const ParagraphText *text : widget.findChildren<ParagraphText *>())
            shown << text->text();
        return shown;
    }

    static LocationMenu *menuOf(const QWidget &page, const history::LocationID &id)
    {
        // Each row sits in a group named "location-" followed by the raw id; the result is null
        // when no such group or menu exists.
        auto *group = page.findChild<QWidget *>(QStringLiteral("location-") + id.rawValue);
        return group ? group->findChild<LocationMenu *>() : nullptr;
    }

    // The folder "Music", needing access, on a page shown with its row and the row's menu.
    struct MusicNeedingAccess {
        history::LocationRecord record;
        std::unique_ptr<app::AppModel> model;
        std::unique_ptr<LocationsPage> page;
        LocationMenu *menu = nullptr;
    };
    // Seeds Music with needsAccess status, so its menu offers Choose Again.
    MusicNeedingAccess showMusicNeedingAccess()
    {
        MusicNeedingAccess shown;
        shown.record = existingFolder(QStringLiteral("Music"));
        shown.record.status = history::LocationStatus::needsAccess;
        shown.model = openModel({shown.record}, true);
        // On timeout this returns without a page or menu, so the caller's check on the menu fails
        // instead of crashing.
        if (!snapshotHolds(*shown.model, 1))
            return shown;
        shown.page = showPage(*shown.model);
        shown.menu = menuOf(*shown.page, shown.record.id);
        return shown;
    }
};

TEST_F(LocationsPageTest, StoppingAsksFirstAndKeepsTheHistoryOfAFolderWithAStartingPoint)
{
    const history::LocationRecord music = existingFolder(QStringLiteral("Music"));
    std::unique_ptr<app::AppModel> model = openModel({music}, true);
    ASSERT_TRUE(model->mode().is(app::AppMode::Kind::tracking));
    ASSERT_TRUE(snapshotHolds(*model, 1));
    std::unique_ptr<LocationsPage> page = showPage(*model);
    LocationMenu *menu = menuOf(*page, music.id);
    ASSERT_TRUE(menu);
    // An active location's menu has no Choose Again action; the accessor returns null.
    EXPECT_FALSE(menu->chooseAgainAction());

    menu->stopAction()->trigger();
    QMessageBox *confirmation = dialog(*page, LocationsPage::stopConfirmationName);
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->text(), QStringLiteral("Stop checking \u201CMusic\u201D?"));
    // Nothing changes until the user confirms.
    EXPECT_TRUE(model->activeRecords().size() == 1);
    press(*confirmation, QStringLiteral("Stop Checking"));
    // The page is no longer stopping once the button has been pressed.
    EXPECT_FALSE(page->stopping());
    // A "stoppedLocations" section appears once the stop has been written and the page rebuilt.
    ASSERT_TRUE(waitFor([&] {
        return page->findChild<QWidget *>(QStringLiteral("stoppedLocations")) != nullptr;
    }));
    // The record is kept with removedAt set, so its history remains while nothing is active.
    ASSERT_EQ(model->records().size(), 1u);
    EXPECT_TRUE(model->records().front().removedAt);
    EXPECT_TRUE(model->activeRecords().empty());
    // With no active location left, the page shows the empty-state prompt.
    EXPECT_TRUE(paragraphs(*page).contains(
        QStringLiteral("Choose a folder to start your storage history.")));
}

// The name field becomes the suffix of each instantiated test.
struct StopCase {
    const char *name;
    // Which of the three rows is stopped, and whose Actions button has the keyboard after.
    int stopped;
    int keyboardAfter;
};

class KeyboardAfterStopTest : public LocationsPageTest,
                              public ::testing::WithParamInterface<StopCase> {};

// Stopped by the keyboard from its row's Actions button: the row leaves the included
// locations, and the keyboard goes to the Actions button of the row now in its place.
TEST_P(KeyboardAfterStopTest, TheKeyboardGoesToTheRowInItsPlace)
{
    // Three folders are seeded in this order: rows 0, 1 and 2.
    const std::array records{existingFolder(QStringLiteral("Music")),
                             existingFolder(QStringLiteral("Pictures")),
                             existingFolder(QStringLiteral("Videos"))};
    std::unique_ptr<app::AppModel> model =
        openModel({records.begin(), records.end()}, true);
    ASSERT_TRUE(snapshotHolds(*model, records.size()));
    std::unique_ptr<LocationsPage> page = showPage(*model);
    // Looks up a row's Actions button through its "location-" group; it is null when the row is
    // not among the included locations.
    const auto actionsOf = [&](int row) {
        const QString name = QStringLiteral("location-") + records.at(row).id.rawValue;
        auto *group = page->findChild<QWidget *>(name);
        return group ? group->findChild<QWidget *>(QStringLiteral("locationActions")) : nullptr;
    };
    ASSERT_TRUE(actionsOf(GetParam().stopped));
    // Tab focus reason makes the focus look as if the keyboard moved there.
    actionsOf(GetParam().stopped)->setFocus(Qt::TabFocusReason);

    menuOf(*page, records.at(GetParam().stopped).id)->stopAction()->trigger();
    QMessageBox *confirmation = dialog(*page, LocationsPage::stopConfirmationName);
    ASSERT_TRUE(confirmation);
    press(*confirmation, QStringLiteral("Stop Checking"));
    ASSERT_TRUE(waitFor([&] {
        return page->findChild<QWidget *>(QStringLiteral("stoppedLocations")) != nullptr;
    }));
    // The focus goes to the row that now stands in the stopped row's place. First row (0) hands
    // focus to 1 and the middle row (1) to 2. The last row (2) has nothing after it, so focus goes
    // to 1.
    ASSERT_TRUE(actionsOf(GetParam().keyboardAfter));
    EXPECT_EQ(page->focusWidget(), actionsOf(GetParam().keyboardAfter));
}

// The lambda names each instance First, Middle or Last from its name field.
INSTANTIATE_TEST_SUITE_P(Rows, KeyboardAfterStopTest,
                         ::testing::Values(StopCase{"First", 0, 1}, StopCase{"Middle", 1, 2},
                                           StopCase{"Last", 2, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LocationsPageTest, CancellingTheStopChangesNothing)
{
    const history::LocationRecord music = existingFolder(QStringLiteral("Music"));
    std::unique_ptr<app::AppModel> model = openModel({music}, true);
    ASSERT_TRUE(snapshotHolds(*model, 1));
    std::unique_ptr<LocationsPage> page = showPage(*model);
    menuOf(*page, music.id)->stopAction()->trigger();
    QMessageBox *confirmation = dialog(*page, LocationsPage::stopConfirmationName);
    ASSERT_TRUE(confirmation);
    // Cancel must leave the stop flow and write nothing.
    confirmation->button(QMessageBox::Cancel)->click();
    EXPECT_FALSE(page->stopping());
    // Settling the writer's queue lets any queued write land before the count is checked.
    app::testing::settle(model->store()->writer());
    EXPECT_EQ(model->activeRecords().size(), 1u);
}

TEST_F(LocationsPageTest, TheExampleHistoryIsReadOnly)
{
    // Entering the example history gives a read-only page: both add buttons are disabled with a
    // tooltip, no row has a menu and no live drives are listed.
    std::unique_ptr<app::AppModel> model = openModel({}, false);
    model->enterExample();
    std::unique_ptr<LocationsPage> page = showPage(*model);
    auto *addFolder = page->findChild<StyledButton *>(QStringLiteral("addFolder"));
    auto *addDrive = page->findChild<AddDriveButton *>();
    EXPECT_FALSE(addFolder->isEnabled());
    EXPECT_FALSE(addDrive->isEnabled());
    EXPECT_EQ(addFolder->toolTip(), QStringLiteral("Example history can't be changed."));
    EXPECT_TRUE(page->findChildren<LocationMenu *>().isEmpty());
    EXPECT_TRUE(page->drives().empty());
}

TEST_F(LocationsPageTest, TheExampleDrivesShowOnlyFiguresLinuxHas)
{
    std::unique_ptr<app::AppModel> model = openModel({}, false);
    model->enterExample();
    std::unique_ptr<LocationsPage> page = showPage(*model);
    // The example shows two drive rows and one space breakdown.
    ASSERT_EQ(page->findChildren<DriveRow *>().size(), 2);
    ASSERT_EQ(page->findChildren<SpaceBreakdownView *>().size(), 1);
    // Every paragraph, styled text and accessible name is gathered, so both the visible and the
    // spoken texts are searched.
    QStringList shown = paragraphs(*page);
    for (const StyledText *text : page->findChildren<StyledText *>())
        shown << text->text();
    for (const QWidget *widget : page->findChildren<QWidget *>())
        shown << widget->accessibleName();
    for (const QString &text : shown) {
        EXPECT_FALSE(text.contains(QStringLiteral("purgeable"), Qt::CaseInsensitive))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("snapshot"), Qt::CaseInsensitive))
            << text.toStdString();
    }
    // The internal drive keeps a reserve: less is available than free.
    EXPECT_TRUE(shown.contains(QStringLiteral("312.4 GB available")));
    EXPECT_TRUE(std::ranges::any_of(shown, [](const QString &text) {
        return text.startsWith(QStringLiteral("632.5 GB used of 994.7 GB \u00B7 362.2 GB free"));
    }));
}

TEST_F(LocationsPageTest, ShowInFileManagerHandsOnOnlyAFolder)
{
    const history::LocationRecord music = existingFolder(QStringLiteral("Music"));
    std::unique_ptr<app::AppModel> model = openModel({music}, true);
    ASSERT_TRUE(snapshotHolds(*model, 1));
    std::unique_ptr<LocationsPage> page = showPage(*model);
    LocationMenu *menu = menuOf(*page, music.id);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->showFolderAction()->text(), QStringLiteral("Show in File Manager"));
    // The recorder opener logs each URL it is handed and reports success.
    QList<QUrl> opened;
    const UrlOpener record = [&](const QUrl &url) {
        opened << url;
        return true;
    };
    // While Music is a folder, openFolder hands its URL on and succeeds.
    EXPECT_TRUE(await(openFolder(music.path, record)));
    // The folder replaced by a file of the same name is not handed to the desktop.
    ASSERT_TRUE(QDir(music.path).removeRecursively());
    QFile file(music.path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(await(openFolder(music.path, record)));
    // Only the first call reached the opener; the file at the same path was never handed on.
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(music.path)});
}

TEST_F(LocationsPageTest, AFolderThatNeedsAccessIsChosenAgain)
{
    const MusicNeedingAccess shown = showMusicNeedingAccess();
    LocationMenu *const menu = shown.menu;
    ASSERT_TRUE(menu && menu->chooseAgainAction());
    const std::unique_ptr<app::AppModel> &model = shown.model;
    const QString moved = makeFolder(QStringLiteral("Music Moved"));
    // The answer is queued before the menu asks, so the chooser returns the moved folder.
    m_chooser.answers.push_back(moved);
    await(menu->chooseFolderAgain());
    // Choose Again prompts with the location's own name instead of the Add Folder prompt.
    EXPECT_EQ(m_chooser.messages.back(),
              QStringLiteral("Choose \u201CMusic\u201D again so Tallyro can keep checking it."));
    ASSERT_EQ(model->records().size(), 1u);
    // The same record takes the new path and becomes active again.
    EXPECT_EQ(model->records().front().path, moved);
    EXPECT_EQ(model->records().front().status, history::LocationStatus::active);
}

// The row's menu goes with its row when the rows are rebuilt, which may happen while the
// chooser shows (a check or a drive reloads them): the chooser opens only once the menu is done
// with the key that chose the item.
TEST_F(LocationsPageTest, ChooseFolderAgainOpensTheChooserOnceTheMenuIsDoneWithItsKey)
{
    const MusicNeedingAccess shown = showMusicNeedingAccess();
    LocationMenu *const menu = shown.menu;
    ASSERT_TRUE(menu && menu->chooseAgainAction());
    const std::unique_ptr<app::AppModel> &model = shown.model;
    m_chooser.answers.push_back(makeFolder(QStringLiteral("Music Moved")));
    // The menu's parent is the row's Actions button, and clicking it pops up the menu.
    qobject_cast<QAbstractButton *>(menu->parentWidget())->click();
    ASSERT_TRUE(waitFor([&] { return QApplication::activePopupWidget() == menu; }));
    // Choose Again is made the active item so that Return triggers it.
    menu->setActiveAction(menu->chooseAgainAction());

    QTest::keyClick(menu, Qt::Key_Return);

    // The chooser has not been shown synchronously inside the key handling.
    EXPECT_TRUE(m_chooser.messages.isEmpty()) << "opened while the menu handled its key";
    // Later the chooser runs with the queued answer and the location becomes active.
    EXPECT_TRUE(waitFor([&] {
        return model->records().front().status == history::LocationStatus::active;
    }));
}

// A folder moved away: the first check finds it no longer at its path, and it is chosen again
// at its new name.
TEST_F(LocationsPageTest, AFolderChosenAgainShowsOnItsRowAtOnceAndIsChecked)
{
    // folderRecord creates no folder on disk, so the first check finds nothing at the path.
    const history::LocationRecord music = folderRecord(QStringLiteral("Music"));
    std::unique_ptr<app::AppModel> model = openModel({music}, true);
    // Checks are unpaused so the first check runs and marks Music as needing access.
    model->setChecksPaused(false);
    ASSERT_TRUE(waitFor([&] { return model->history().location(music.id)
                                  && model->history().location(music.id)->status
                                      == history::LocationStatus::needsAccess; }));
    std::unique_ptr<LocationsPage> page = showPage(*model);
    const auto rowName = [&] {
        auto *group = page->findChild<QWidget *>(QStringLiteral("location-") + music.id.rawValue);
        auto *row = group ? group->findChild<QAbstractButton *>(QStringLiteral("locationRow"))
                          : nullptr;
        return row ? row->accessibleName() : QString();
    };
    ASSERT_TRUE(waitFor([&] { return rowName().contains(QStringLiteral("no longer at its")); }));
    const QString moved = makeFolder(QStringLiteral("Music Moved"));
    // A file in the new folder gives the follow-up check something to record.
    ASSERT_TRUE(app::testing::writeFile(moved + QStringLiteral("/song.txt"), "la"));
    m_chooser.answers.push_back(moved);
    await(menuOf(*page, music.id)->chooseFolderAgain());

    // The location keeps its name, as when a check follows its folder.
    EXPECT_TRUE(rowName().startsWith(QStringLiteral("Music, ") + moved + QStringLiteral(". ")))
        << rowName().toStdString();
    EXPECT_TRUE(rowName().endsWith(QStringLiteral("Status: Active."))) << rowName().toStdString();
    EXPECT_TRUE(model->notices().empty());
    // The last run commits a check for Music without waiting for the next scheduled check.
    EXPECT_TRUE(waitFor([&] {
        return model->lastRun()
            && std::ranges::any_of(model->lastRun()->committed,
                                   [&](const history::CheckCommit &commit) {
                                       return commit.locationID == music.id;
                                   });
    })) << "checked at once, not at the next scheduled check";
}

TEST_F(LocationsPageTest, AFolderChosenAgainThatIsRefusedIsTheNoticeOverThePage)
{
    history::LocationRecord music = existingFolder(QStringLiteral("Music"));
    music.status = history::LocationStatus::needsAccess;
    const history::LocationRecord films = existingFolder(QStringLiteral("Media/Films"));
    std::unique_ptr<app::AppModel> model = openModel({music, films}, true);
    ASSERT_TRUE(snapshotHolds(*model, 2));
    // The first record is Music, captured to show later that the refused choice changes nothing.
    const history::LocationRecord before = model->records().front();
    std::unique_ptr<LocationsPage> page = showPage(*model);
    LocationMenu *menu = menuOf(*page, music.id);
    ASSERT_TRUE(menu && menu->chooseAgainAction());
    // Media contains Films, so choosing it again for Music is refused.
    m_chooser.answers.push_back(m_folder.filePath(QStringLiteral("Media")));
    await(menu->chooseFolderAgain());

    QMessageBox *notice = dialog(*page, LocationAdderAlerts::noticeName);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text(), QStringLiteral("\u201CMedia\u201D contains \u201CFilms\u201D, "
                                             "which Tallyro already checks."));
    // The notice is exposed to accessibility as an alert.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::AlertMessage);
    // Return dismisses the notice, and the box leaves the page.
    QTest::keyClick(notice, Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] {
        return !page->findChild<QMessageBox *>(QString::fromLatin1(
            LocationAdderAlerts::noticeName));
    }));
    EXPECT_EQ(model->records().front(), before);
}

TEST_F(LocationsPageTest, TheDrivesOfTheComputerAreListedWhileTracking)
{
    // While tracking, the page lists the fake drives and enables Add Drive.
    const history::LocationRecord music = existingFolder(QStringLiteral("Music"));
    std::unique_ptr<app::AppModel> model = openModel({music}, true);
    std::unique_ptr<LocationsPage> page = showPage(*model);
    ASSERT_TRUE(waitFor([&] { return !page->drives().empty(); }));
    // The default fake volume is listed under the object name "drive-test-volume".
    EXPECT_TRUE(page->findChild<QWidget *>(QStringLiteral("drive-test-volume")));
    EXPECT_TRUE(page->findChild<AddDriveButton *>()->isEnabled());
}

TEST_F(LocationsPageTest, ADriveUnmountedLeavesTheListWhenTheSystemTells)
{
    // An extra "usb" volume is listed alongside the default one.
    m_volumes.volumes.push_back(checking::diskVolume(
        makeFolder(QStringLiteral("usb")), QStringLiteral("usb"), QStringLiteral("USB")));
    const history::LocationRecord music = existingFolder(QStringLiteral("Music"));
    std::unique_ptr<app::AppModel> model = openModel({music}, true);
    std::unique_ptr<LocationsPage> page = showPage(*model);
    const auto listed = [&] {
        return page->findChild<QWidget *>(QStringLiteral("drive-usb")) != nullptr;
    };
    ASSERT_TRUE(waitFor(listed));

    // The volume is removed from the fake list first, so the unmount signal leads the page to find
    // it gone.
    std::erase_if(m_volumes.volumes, [](const platform::Volume &volume) {
        return volume.uuid == QStringLiteral("usb");
    });
    emit m_events->unmounted();
    // The row goes away while the page stays shown, with no new page built.
    EXPECT_TRUE(waitFor([&] { return !listed(); })) << "while the page stays shown";
    EXPECT_FALSE(std::ranges::any_of(page->drives(), [](const checking::DriveInfo &drive) {
        return drive.id == QStringLiteral("usb");
    }));
}

TEST_F(LocationsPageTest, RowTextsFitAtTheLargestTextSize)
{
    const history::LocationRecord music = existingFolder(QStringLiteral("Music"));
    std::unique_ptr<app::AppModel> model = openModel({music}, true);
    // A checked location shows the long date and time of its last check.
    await(model->runChecks());
    ASSERT_TRUE(waitFor([&] {
        return model->history().locations.size() == 1
            && model->history().locations.front().lastCheck;
    }));
    std::unique_ptr<LocationsPage> page = showPage(*model);
    ASSERT_TRUE(waitFor([&] { return !page->drives().empty(); }));
    // The rows are built before they take the page's text size; they must follow it.
    applyEnvironment(page.get(), {ColorScheme::dark, false, 1.25, true});
    QCoreApplication::processEvents();
    std::vector<QWidget *> rows;
    std::ranges::copy(page->findChildren<LocationRow *>(), std::back_inserter(rows));
    std::ranges::copy(page->findChildren<DriveRow *>(), std::back_inserter(rows));
    // One location row and one drive row are expected.
    ASSERT_EQ(rows.size(), 2u);
    for (const QWidget *row : rows) {
        for (const StyledText *text : row->findChildren<StyledText *>())
            EXPECT_GE(text->width(), text->sizeHint().width()) << text->text().toStdString();
    }
}

TEST_F(LocationsPageTest, ADriveThatIsNotAnsweringShowsOnItsRowAndTheStatusUntilAGoodCheck)
{
    const history::LocationRecord music = existingFolder(QStringLiteral("Music"));
    std::unique_ptr<app::AppModel> model = openModel({music}, true);
    std::unique_ptr<LocationsPage> page = showPage(*model);
    const auto rowSays = [&](const QString &text) {
        const auto *row = page->findChild<LocationRow *>();
        return row && row->accessibleName().contains(text);
    };
    const QString notAnswering = QStringLiteral("The drive \u201cTest\u201d isn't answering.");

    // Setting isAnswering to false makes the next check fail for the Test drive.
    m_volumes.volumes.front().isAnswering = false;
    await(model->runChecks());
    EXPECT_TRUE(waitFor([&] { return rowSays(notAnswering); }));
    // The status line carries the same notice as the row.
    EXPECT_EQ(makeStatusLine(*model).notice, notAnswering);

    // Once the drive answers again, a good check clears both the row text and the status notice.
    m_volumes.volumes.front().isAnswering = true;
    await(model->runChecks());
    EXPECT_TRUE(waitFor([&] { return rowSays(QStringLiteral("Status: Active.")); }));
    EXPECT_FALSE(rowSays(notAnswering));
    EXPECT_EQ(makeStatusLine(*model).notice, std::nullopt);
}

// A row whose check failed is read as its badge shows it, and keeps the columns it had.
TEST_F(LocationsPageTest, AFailedRowSaysSoAndKeepsItsColumns)
{
    const history::LocationRecord music = existingFolder(QStringLiteral("Music"));
    std::unique_ptr<app::AppModel> model = openModel({music}, true);
    await(model->runChecks());
    std::unique_ptr<LocationsPage> page = showPage(*model);
    ASSERT_TRUE(waitFor([&] { return !page->drives().empty(); }));
    // Where the row's glyph, name and status begin across the page.
    const auto columns = [&] {
        QCoreApplication::processEvents();
        const auto *row = page->findChild<LocationRow *>();
        const auto leftOf = [&](const QWidget *part) {
            return part ? part->mapTo(page.get(), QPoint()).x() : -1;
        };
        return std::array{leftOf(row->findChild<GlyphTile *>()),
                          leftOf(row->findChildren<StyledText *>().value(0)),
                          leftOf(row->findChild<StatusBadge *>())};
    };
    // A row is laid out a moment after the page builds it, and the page rebuilds its rows
    // when the drive list arrives: measure a row that is laid out.
    const auto isLaidOut = [](const std::array<int, 3> &at) {
        // Before layout the parts share a position, so strictly increasing starts show the row has
        // been laid out.
        return at[0] < at[1] && at[1] < at[2];
    };
    std::array<int, 3> healthy{};
    ASSERT_TRUE(waitFor([&] {
        healthy = columns();
        return isLaidOut(healthy);
    }));

    m_volumes.volumes.front().isAnswering = false;
    await(model->runChecks());
    ASSERT_TRUE(waitFor([&] {
        const auto *row = page->findChild<LocationRow *>();
        return row && row->accessibleName().contains(QStringLiteral("isn't answering"));
    }));
    EXPECT_TRUE(page->findChild<LocationRow *>()->accessibleName().contains(
        QStringLiteral("Status: Check failed.")));
    std::array<int, 3> failed{};
    // This wait is not asserted; if it times out, the comparison below reports the difference.
    waitFor([&] {
        failed = columns();
        return isLaidOut(failed);
    });
    // The failed row keeps the same three column starts as the healthy row.
    EXPECT_EQ(failed, healthy);
}

} // namespace
} // namespace tallyro::ui
