/*
 * Drives the change explorer through ExplorerHarness, which holds a model, an explorer and an
 * opener that records its calls, with changes from the activity fixtures. The tests cover opening
 * folders and going back by keyboard, a preview that hands folders to its caller, paging, and the
 * file detail sheet: its opening and closing, what a screen reader hears in it, and its Tab order.
 * They also cover row menus that check the disk after they open, the contributors list, and the
 * level summary. Rows, menus and sheets change on later turns of the event loop, so most steps
 * wait with waitUntil or processEvents.
 */
#include "../../app/ModelTestSupport.h"
#include "ActivityFixtures.h"
#include "ExplorerHarness.h"
#include "ui/activity/ContributorsList.h"
#include "ui/activity/FileDetailContent.h"
#include "ui/activity/FileDetailSheet.h"
#include "ui/activity/LevelSummary.h"
#include "ui/activity/PageControls.h"
#include "ui/activity/RowButton.h"
#include "ui/foundation/ReadingOrderKeys.h"
#include "ui/foundation/StyledButton.h"
#include "ui/foundation/StyledText.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>

using namespace tallyro;
using namespace tallyro::ui;
using namespace tallyro::ui::testing;
using tallyro::app::testing::waitUntil;

namespace {

// Separators become "---" and disabled actions get " (off)" appended, so one comparison checks
// text, order and enabled state.
std::vector<QString> titles(const QMenu &menu)
{
    std::vector<QString> result;
    for (const QAction *action : menu.actions()) {
        if (action->isSeparator())
            result.push_back(u"---"_qs);
        else
            result.push_back(action->text() + (action->isEnabled() ? u""_qs : u" (off)"_qs));
    }
    return result;
}

// Three changes in home at three depths, of 4000, -1000 and 10 bytes. By size, the Taxes file
// comes first and top.txt last.
std::vector<history::FileChange> nestedChanges()
{
    return {change(1, {u"Documents"_qs, u"Taxes"_qs}, u"2024.pdf"_qs, 4'000),
            change(2, {u"Documents"_qs}, u"notes.txt"_qs, -1'000),
            change(3, {}, u"top.txt"_qs, 10)};
}

} // namespace

TEST(ChangeExplorer, RowsOpenFoldersAndGoBackWithTheKeyboard)
{
    ExplorerHarness harness;
    harness.show(twoLocations(), nestedChanges());
    ChangeExplorer &explorer = *harness.explorer;
    explorer.resize(800, 600);
    explorer.show();
    QApplication::setActiveWindow(&explorer);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&explorer));

    // The first row is the Documents folder, which gathers the two deeper changes. Its object name
    // is "d:" followed by the location id and the folder path.
    RowButton *documents = explorer.rowButtons().at(0);
    EXPECT_EQ(documents->objectName(), u"d:home/Documents"_qs);
    EXPECT_TRUE(
        documents->accessibleName().startsWith(u"Folder Documents, /home/u/Documents. "_qs));
    EXPECT_EQ(documents->accessibleDescription(), u"Shows what changed inside"_qs);
    documents->setFocus();
    QTest::keyClick(documents, Qt::Key_Return);
    // Return on a focused row opens the folder through the model a moment later, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return harness.model.activity().folder.has_value(); }));
    EXPECT_EQ(harness.model.activity().folder->components, std::vector{u"Documents"_qs});
    QApplication::processEvents();
    // Inside Documents there are two rows: the Taxes folder and notes.txt.
    ASSERT_EQ(explorer.rowButtons().size(), 2u);

    // Opens Taxes directly, two levels deep, so going back can be counted step by step.
    explorer.openFolder(explorer.listing().rows.at(0).folder()->ref);
    EXPECT_EQ(harness.model.activity().folder->components.size(), 2u);
    // Widgets added to a shown window appear on the next turn of the event loop.
    const auto settle = [] {
        QApplication::processEvents();
        // Flushes the deletion of replaced rows, so their buttons and shortcuts are gone before
        // the next key.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto goBack = [&] {
        settle();
        QTest::keyClick(&explorer, Qt::Key_Left, Qt::ControlModifier);
    };

    // A button's shortcut clicks it the way a press of it looks: a moment later.
    goBack();
    const auto depth = [&] { return harness.model.activity().folder->components.size(); };
    EXPECT_TRUE(waitUntil([&] { return depth() == 1; }));
    goBack();
    EXPECT_TRUE(waitUntil([&] { return !harness.model.activity().folder; }));
    goBack();
    // Each Ctrl+Left went up one level, from 2 to 1 and then to the top. At the top the back
    // button no longer exists, so the third press has nothing to click.
    EXPECT_EQ(harness.explorer->findChild<StyledButton *>(u"explorer-back"_qs), nullptr);
}

TEST(ChangeExplorer, PreviewHandsFoldersToItsCaller)
{
    std::vector<history::FolderRef> opened;
    // With a folder callback given, clicking a folder row hands the folder to it, and the model's
    // activity state stays at its default.
    ExplorerHarness harness(
        {5, [&](const history::FolderRef &folder) { opened.push_back(folder); }});
    harness.show(twoLocations(), nestedChanges());
    harness.explorer->rowButtons().at(0)->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].components, std::vector{u"Documents"_qs});
    EXPECT_EQ(harness.model.activity(), app::ExplorerState{});
}

TEST(ChangeExplorer, PagerMovesThroughThePages)
{
    ExplorerHarness harness;
    // With 51 changes, the next page holds a single row, so the first page holds 50. Previous is
    // disabled on the first page.
    harness.show(twoLocations(), spreadChanges(51));
    auto *pager = harness.explorer->findChild<PageControls *>();
    ASSERT_NE(pager, nullptr);
    EXPECT_FALSE(pager->previousButton()->isEnabled());
    pager->nextButton()->click();
    EXPECT_EQ(harness.model.activity().page, 1);
    QApplication::processEvents();
    EXPECT_EQ(harness.explorer->rowButtons().size(), 1u);
}

TEST(ChangeExplorer, FileRowOpensTheDetailSheetUntilItCloses)
{
    ExplorerHarness harness;
    harness.show(twoLocations(), nestedChanges());
    // The last row is top.txt, change 3; a file row's object name is "f:" followed by the change
    // id.
    RowButton *file = harness.explorer->rowButtons().back();
    EXPECT_EQ(file->objectName(), u"f:3"_qs);
    EXPECT_EQ(file->accessibleDescription(), u"Shows details"_qs);
    file->click();
    ASSERT_TRUE(harness.explorer->detail().has_value());
    FileDetailSheet *sheet = harness.explorer->detailSheet();
    ASSERT_NE(sheet, nullptr);
    // The test waits until the sheet has settled its file-manager choice before sending keys.
    // Escape closes the sheet and clears the detail, and Return does the same.
    ASSERT_TRUE(waitUntil([&] { return sheet->fileManagerChoice().has_value(); }));
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_FALSE(harness.explorer->detail().has_value());

    harness.explorer->showDetails(nestedChanges().front());
    QTest::keyClick(harness.explorer->detailSheet(), Qt::Key_Return);
    EXPECT_FALSE(harness.explorer->detail().has_value());
}

TEST(ChangeExplorer, MenusTestTheFileSystemOnceTheyOpen)
{
    // Only Documents/notes.txt exists on disk, and home's path is pointed at this temporary
    // folder.
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(u"Documents"_qs));
    QFile kept(root.filePath(u"Documents/notes.txt"_qs));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    history::HistorySnapshot snapshot = twoLocations();
    snapshot.locations[0].path = root.path();

    ExplorerHarness harness;
    app::ExplorerState files;
    files.mode = app::ExplorerMode::files;
    harness.model.setActivity(files);
    harness.show(snapshot, nestedChanges());
    // Files by size: 2024.pdf (its folder Taxes never existed), notes.txt, top.txt (gone).
    const std::vector<QString> expected = {u"Open Nearest Folder in File Manager"_qs,
                                           u"Reveal in File Manager"_qs,
                                           u"Open Nearest Folder in File Manager"_qs};
    // Each menu opens with just "Show Details" and a separator. The third action appears only once
    // the disk has been checked. A file that exists gets Reveal; a missing one gets the nearest
    // existing folder: Documents for the Taxes file, the root for top.txt.
    for (std::size_t index = 0; index < expected.size(); ++index) {
        std::unique_ptr<QMenu> menu(harness.explorer->menuForRow(index));
        EXPECT_EQ(titles(*menu), (std::vector{u"Show Details"_qs, u"---"_qs}));
        ASSERT_TRUE(waitUntil([&] { return menu->actions().size() == 3; }));
        EXPECT_EQ(menu->actions()[2]->text(), expected[index]);
        menu->actions()[2]->trigger();
    }
    // The opener recorded each triggered action in order, with the path it was given.
    EXPECT_EQ(harness.opener.calls,
              (std::vector{u"open "_qs + root.filePath(u"Documents"_qs),
                           u"reveal "_qs + root.filePath(u"Documents/notes.txt"_qs),
                           u"open "_qs + root.path()}));
}

TEST(ChangeExplorer, ExampleMenusSayWhyTheyCannotOpen)
{
    history::HistorySnapshot snapshot = twoLocations();
    // In an example snapshot the file-manager actions are disabled, with a disabled line saying
    // why. The first action still works.
    snapshot.isExample = true;
    ExplorerHarness harness;
    harness.show(snapshot, nestedChanges());
    std::unique_ptr<QMenu> folderMenu(harness.explorer->menuForRow(0));
    EXPECT_EQ(titles(*folderMenu),
              (std::vector{u"Show Changes Inside"_qs, u"---"_qs, u"Open in File Manager (off)"_qs,
                           u"Example folders aren't on this computer. (off)"_qs}));
    std::unique_ptr<QMenu> fileMenu(harness.explorer->menuForRow(1));
    EXPECT_EQ(titles(*fileMenu),
              (std::vector{u"Show Details"_qs, u"---"_qs, u"Reveal in File Manager (off)"_qs,
                           u"Example files aren't on this computer. (off)"_qs}));
    folderMenu->actions()[0]->trigger();
    EXPECT_EQ(harness.model.activity().folder->components, std::vector{u"Documents"_qs});
}

TEST(ContributorsList, HandsTheClickedFolderOn)
{
    std::vector<history::FolderRef> selected;
    ContributorsList list([&](const history::FolderRef &folder) { selected.push_back(folder); });
    const history::FolderSummary photos{{{u"home"_qs}, {u"Pictures"_qs}}, {4'000, 0, 1}};
    list.setContributors(twoLocations(), {photos}, u"Nothing changed."_qs);
    ASSERT_EQ(list.rowButtons().size(), 1u);
    EXPECT_EQ(list.rowButtons()[0]->accessibleDescription(), u"Opens this folder's activity"_qs);
    list.rowButtons()[0]->click();
    EXPECT_EQ(selected, std::vector{photos.ref});
    // An empty contributors list removes the earlier rows.
    list.setContributors(twoLocations(), {}, u"Nothing changed."_qs);
    EXPECT_TRUE(list.rowButtons().empty());
}

TEST(ContributorsList, RowsBuiltBeforeItJoinsAWindowTakeTheWindowsTextSize)
{
    // A page made while another is showing fills its lists before it is placed in the window.
    auto *list = new ContributorsList([](const history::FolderRef &) {});
    const history::FolderSummary photos{{{u"home"_qs}, {u"Pictures"_qs}}, {4'000, 0, 1}};
    // The list is filled before it has a parent. Once it joins a window with a larger text
    // environment, every StyledText in its rows must take that environment.
    list->setContributors(twoLocations(), {photos}, u"Nothing changed."_qs);
    const ViewEnvironment large{ColorScheme::dark, false, 1.25, true};
    QWidget window;
    applyEnvironment(&window, large);
    auto *column = new QVBoxLayout(&window);
    column->addWidget(list);
    window.show();
    const QList<StyledText *> texts = list->findChildren<StyledText *>();
    ASSERT_FALSE(texts.isEmpty());
    for (const StyledText *text : texts)
        EXPECT_EQ(text->environment(), large) << text->text().toStdString();
}

TEST(LevelSummary, StacksWhenTheLineDoesNotFit)
{
    LevelSummary summary(LevelSummaryContent::make({1'000, 2'000, 3}, false));
    summary.resize(1000, 40);
    summary.show();
    // Wide enough, the summary stays on one line; at 120 pixels wide it stacks. Given back its
    // width with more height, it returns to one line.
    EXPECT_FALSE(summary.isStacked());
    summary.resize(120, 40);
    EXPECT_TRUE(summary.isStacked());
    summary.resize(1000, 120);
    EXPECT_FALSE(summary.isStacked());
}

TEST(ChangeExplorer, TheDetailSheetReadsEachValueOnceUnderItsCaption)
{
    ExplorerHarness harness;
    harness.show(twoLocations(), nestedChanges());
    const history::FileChange shown = nestedChanges().front();
    harness.explorer->showDetails(shown);
    FileDetailSheet *sheet = harness.explorer->detailSheet();
    ASSERT_NE(sheet, nullptr);
    const FileDetailContent content = FileDetailContent::make(shown, harness.model.history());
    // The sheet's content holds five facts.
    ASSERT_EQ(content.facts.size(), 5u);
    // As a screen reader walks the sheet, passing over what is marked invisible: every fact's
    // value, named by its caption, and no caption read on its own.
    std::vector<FileDetailContent::Fact> read;
    QStringList names;
    // Walks the accessible tree depth first and skips invisible children together with their
    // subtrees. It gathers every name, plus each text element's name and full text as a fact.
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        for (int index = 0; index < node->childCount(); ++index) {
            QAccessibleInterface *child = node->child(index);
            if (child->state().invisible)
                continue;
            names << child->text(QAccessible::Name);
            if (QAccessibleTextInterface *text = child->textInterface())
                read.push_back({child->text(QAccessible::Name),
                                text->text(0, text->characterCount())});
            walk(child);
        }
    };
    walk(QAccessible::queryAccessibleInterface(sheet));
    for (const FileDetailContent::Fact &fact : content.facts) {
        EXPECT_NE(std::find(read.begin(), read.end(), fact), read.end())
            << fact.label.toStdString();
        // Each caption appears exactly once as a name: the one on its value, never as a separate
        // label.
        EXPECT_EQ(names.count(fact.label), 1) << fact.label.toStdString();
    }
    QTest::keyClick(sheet, Qt::Key_Escape);
}

TEST(ChangeExplorer, TheDetailSheetOpensOverItsWindowAndTabReachesEveryAction)
{
    ReadingOrderKeys::install();
    ExplorerHarness harness;
    harness.show(twoLocations(), nestedChanges());
    QWidget &window = *harness.explorer;
    window.setGeometry(100, 80, 900, 700);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    harness.explorer->showDetails(nestedChanges().front());
    FileDetailSheet *sheet = harness.explorer->detailSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->fileManagerChoice().has_value(); }));
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    ASSERT_NE(sheet->windowHandle(), nullptr);
    EXPECT_EQ(sheet->windowHandle()->transientParent(), window.windowHandle());
    EXPECT_TRUE(window.frameGeometry().contains(sheet->frameGeometry()))
        << sheet->frameGeometry().x() << "," << sheet->frameGeometry().y();
    // The sheet's window is transient for the explorer's window, lies inside its frame, and is
    // centred within 8 pixels by Manhattan distance.
    EXPECT_LE((sheet->geometry().center() - window.geometry().center()).manhattanLength(), 8);

    QStringList visited;
    QWidget *first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(sheet->isAncestorOf(first));
    // Presses Tab until focus comes back to the first widget, stopping after 20 stops if it never
    // does.
    do {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    } while (QApplication::focusWidget() != first && visited.size() < 20);
    const std::string stops = visited.join(u',').toStdString();
    EXPECT_TRUE(visited.contains(u"file-detail-file-manager"_qs)) << stops;
    EXPECT_TRUE(visited.contains(u"file-detail-done"_qs)) << stops;

    // Escape pressed on the file-manager button still closes the sheet.
    QTest::keyClick(sheet->findChild<QWidget *>(u"file-detail-file-manager"_qs), Qt::Key_Escape);
    EXPECT_FALSE(harness.explorer->detail().has_value());
}
