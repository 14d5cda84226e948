/*
 * Drives the setup page through a model built by the fixture and a scripted folder chooser. Each
 * test opens a model with the given records and shows a SetupPage at 900 by 800. It then presses
 * named buttons, sends keys or calls public methods, and checks the phase, rows, texts and model
 * records that follow. Folders picked through the chooser come from m_chooser.answers, which must
 * be filled before Choose Folder… is pressed. A check that must stay in its checking phase is held
 * by a QueueBlock on the store's writer until released. Asynchronous results are awaited with
 * waitFor rather than read at once.
 */
#include "LocationsFixture.h"

#include "ui/foundation/StyledButton.h"
#include "ui/foundation/StyledText.h"
#include "ui/frame/ParagraphText.h"
#include "ui/locations/AccessGuidance.h"
#include "ui/locations/ChosenRow.h"
#include "ui/locations/ResultRow.h"
#include "ui/locations/SetupPage.h"
#include "ui/locations/SymbolButton.h"

#include <QFile>

namespace tallyro::ui {
namespace {

// Helpers shared by the tests below; controls are found by object name, so a name that no longer
// matches makes button() return null.
class SetupPageTest : public LocationsFixture {
protected:
    // The caller owns the returned page, so a test can end its life early, as the closed-page test
    // does while a check is held open.
    std::unique_ptr<SetupPage> showPage(app::AppModel &model)
    {
        auto page = std::make_unique<SetupPage>(model, m_chooser);
        page->resize(900, 800);
        page->show();
        return page;
    }

    // Searches all descendants of the page for a StyledButton with this object name; findChild
    // returns null when none matches.
    static StyledButton *button(const QWidget &page, const QString &name)
    {
        return page.findChild<StyledButton *>(name);
    }

    // Collects the text of every StyledText first, then of every ParagraphText, searching
    // descendants recursively. Tests can then ask whether a message is anywhere on the page
    // without knowing which widget carries it.
    static QStringList texts(const QWidget &widget)
    {
        QStringList shown;
        for (const StyledText *text : widget.findChildren<StyledText *>())
            shown << text->text();
        for (const ParagraphText *text : widget.findChildren<ParagraphText *>())
            shown << text->text();
        return shown;
    }

    // Writes size bytes of 'x' so the first check has content to read. ASSERT_TRUE inside a void
    // helper only returns from this helper, so a failed open does not stop the calling test.
    void writeFile(const QString &path, int size) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
    }
};

TEST_F(SetupPageTest, AFolderChosenThroughTheChooserGetsItsStartingPoint)
{
    std::unique_ptr<app::AppModel> model = openModel({}, false);
    ASSERT_TRUE(model->mode().is(app::AppMode::Kind::setup));
    const QString photos = makeFolder(QStringLiteral("Photos"));
    writeFile(photos + QStringLiteral("/beach.jpg"), 5000);
    std::unique_ptr<SetupPage> page = showPage(*model);
    // With no location chosen yet, Start Tracking is disabled and no ChosenRow exists.
    EXPECT_FALSE(button(*page, QStringLiteral("startTracking"))->isEnabled());
    EXPECT_TRUE(page->findChildren<ChosenRow *>().isEmpty());

    // The chooser takes its answers from this queue, so the path must be pushed before the click
    // that opens it.
    m_chooser.answers.push_back(photos);
    button(*page, QStringLiteral("chooseFolder"))->click();
    // The row appears only after the chooser has answered, hence the wait for exactly one
    // ChosenRow.
    ASSERT_TRUE(waitFor([&] { return page->findChildren<ChosenRow *>().size() == 1; }));
    // The remove button's accessible name joins "Remove" with the folder's name, here Photos.
    EXPECT_EQ(page->findChild<ChosenRow *>()->removeButton()->accessibleName(),
              QStringLiteral("Remove Photos"));
    StyledButton *start = button(*page, QStringLiteral("startTracking"));
    ASSERT_TRUE(start->isEnabled());

    // Focus is given with a Tab reason so that Return reaches Start Tracking as it would for a
    // keyboard user.
    start->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page.get(), Qt::Key_Return);
    EXPECT_EQ(page->phase(), SetupPage::Phase::checking);
    // The keyboard goes on with the page, to its action while the check runs.
    EXPECT_EQ(page->focusWidget(), button(*page, QStringLiteral("cancelCheck")));
    ASSERT_TRUE(waitFor([&] { return page->phase() == SetupPage::Phase::done; }));
    // One committed entry, matching the one folder chosen.
    ASSERT_EQ(page->summary()->committed.size(), 1u);
    ASSERT_TRUE(waitFor([&] { return page->findChildren<ResultRow *>().size() == 1; }));
    const QStringList shown = texts(*page);
    EXPECT_TRUE(shown.contains(QStringLiteral("Every file was read.")))
        << shown.join('|').toStdString();
    EXPECT_TRUE(page->findChildren<AccessGuidance *>().isEmpty());
    // The first check gives the record its baselineAt, its starting point.
    ASSERT_TRUE(model->activeRecords().front().baselineAt);

    // Open Tallyro leaves setup for tracking mode.
    button(*page, QStringLiteral("openTallyro"))->click();
    EXPECT_TRUE(model->mode().is(app::AppMode::Kind::tracking));
}

TEST_F(SetupPageTest, ACancelledCheckReturnsToChoosingWithTheNote)
{
    const history::LocationRecord music = existingFolder(QStringLiteral("Music"));
    std::unique_ptr<app::AppModel> model = openModel({music}, false);
    std::unique_ptr<SetupPage> page = showPage(*model);
    // A summary marked cancelled is handed straight to finishFirstCheck, without running a check.
    checking::CheckRunSummary cancelled;
    cancelled.cancelled = true;
    page->finishFirstCheck(cancelled);
    EXPECT_EQ(page->phase(), SetupPage::Phase::choosing);
    EXPECT_EQ(page->note(),
              QStringLiteral("The first check was cancelled. Start again when you're ready."));
    // The chosen location stays recorded after the cancel.
    EXPECT_EQ(model->activeRecords().size(), 1u);

    // Starting again removes the note.
    app::testing::QueueBlock block(model->store()->writer());
    // The held writer keeps the page in checking long enough to see both the note gone and the
    // phase changed.
    page->startTracking();
    EXPECT_FALSE(page->note());
    EXPECT_EQ(page->phase(), SetupPage::Phase::checking);
    // Releasing the writer lets the check commit so the page can reach done.
    block.release();
    ASSERT_TRUE(waitFor([&] { return page->phase() == SetupPage::Phase::done; }));
}

TEST_F(SetupPageTest, EscapeCancelsTheRunningCheck)
{
    const history::LocationRecord music = existingFolder(QStringLiteral("Music"));
    std::unique_ptr<app::AppModel> model = openModel({music}, false);
    std::unique_ptr<SetupPage> page = showPage(*model);
    // The check can't get going while the writer is held.
    app::testing::QueueBlock block(model->store()->writer());
    page->startTracking();
    // Escape is sent while the writer is still held, so the check is still under way and the key
    // cancels it.
    QTest::keyClick(page.get(), Qt::Key_Escape);
    block.release();
    ASSERT_TRUE(waitFor([&] { return page->phase() != SetupPage::Phase::checking; }));
    // A cancelled check returns the page to choosing with the cancel note set.
    EXPECT_EQ(page->phase(), SetupPage::Phase::choosing);
    EXPECT_TRUE(page->note());
}

TEST_F(SetupPageTest, AnEmptySummaryLeavesEveryRowNotCheckedYet)
{
    const history::LocationRecord music = existingFolder(QStringLiteral("Music"));
    std::unique_ptr<app::AppModel> model = openModel({music}, false);
    std::unique_ptr<SetupPage> page = showPage(*model);
    // A default summary carries no results, so the row keeps its not-checked texts.
    page->finishFirstCheck({});
    const QStringList shown = texts(*page);
    EXPECT_TRUE(shown.contains(QStringLiteral("No starting point yet")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Not checked yet.")));
}

TEST_F(SetupPageTest, APageClosedDuringTheFirstCheckTakesNoResult)
{
    const history::LocationRecord music = existingFolder(QStringLiteral("Music"));
    writeFile(music.path + QStringLiteral("/song.flac"), 3000);
    std::unique_ptr<app::AppModel> model = openModel({music}, false);
    std::unique_ptr<SetupPage> page = showPage(*model);
    app::testing::QueueBlock block(model->store()->writer());
    page->startTracking();
    // The user leaves for the example history while the check is held open.
    model->enterExample();
    // The page is destroyed before the writer is released, so the check finishes with no page to
    // report to.
    page.reset();
    block.release();
    // The model still records the run and the location's starting point without the page.
    ASSERT_TRUE(waitFor([&] { return model->lastRun().has_value(); }));
    ASSERT_TRUE(waitFor([&] {
        return !model->records().empty() && model->records().front().baselineAt.has_value();
    }));
    // A new page starts over.
    std::unique_ptr<SetupPage> again = showPage(*model);
    // A fresh page on the same model starts at choosing, not at the earlier run's result.
    EXPECT_EQ(again->phase(), SetupPage::Phase::choosing);
}

TEST_F(SetupPageTest, RemovingAChosenLocationTakesItOffTheList)
{
    const history::LocationRecord music = existingFolder(QStringLiteral("Music"));
    std::unique_ptr<app::AppModel> model = openModel({music}, false);
    std::unique_ptr<SetupPage> page = showPage(*model);
    ASSERT_EQ(page->findChildren<ChosenRow *>().size(), 1);
    // Removal goes through the model; the row disappears asynchronously.
    page->findChild<ChosenRow *>()->removeButton()->click();
    ASSERT_TRUE(waitFor([&] { return page->findChildren<ChosenRow *>().isEmpty(); }));
    // The model's record is gone too, and with no location left Start Tracking is disabled again.
    EXPECT_TRUE(model->records().empty());
    EXPECT_FALSE(button(*page, QStringLiteral("startTracking"))->isEnabled());
}

// However Choose Folder… was pressed, the keyboard is back on it once the folder is on the
// list, not on a row's remove button, where Space would take a folder off again.
TEST_F(SetupPageTest, TheKeyboardStaysOnChooseFolderOnceAFolderIsAdded)
{
    const history::LocationRecord music = existingFolder(QStringLiteral("Music"));
    std::unique_ptr<app::AppModel> model = openModel({music}, false);
    std::unique_ptr<SetupPage> page = showPage(*model);
    const auto chooseFolder = [&] { return button(*page, QStringLiteral("chooseFolder")); };
    const auto rows = [&] { return page->findChildren<ChosenRow *>().size(); };
    // Returns the focused control's accessible name, or "(nothing)", so a lost focus shows plainly
    // in the failure message.
    const auto focused = [&] {
        const QWidget *control = page->focusWidget();
        return control ? control->accessibleName().toStdString() : "(nothing)";
    };

    m_chooser.answers.push_back(makeFolder(QStringLiteral("Photos")));
    chooseFolder()->setFocus(Qt::TabFocusReason);
    // First by keyboard, with Space on the focused button.
    QTest::keyClick(chooseFolder(), Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return rows() == 2; }));
    EXPECT_EQ(focused(), "Choose Folder\u2026");

    m_chooser.answers.push_back(makeFolder(QStringLiteral("Videos")));
    // Then by mouse; both ways the focus must end on Choose Folder…, not on a new row.
    QTest::mouseClick(chooseFolder(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return rows() == 3; }));
    EXPECT_EQ(focused(), "Choose Folder\u2026");
}

TEST_F(SetupPageTest, TheDriveListArrivesForAddDrive)
{
    std::unique_ptr<app::AppModel> model = openModel({}, false);
    std::unique_ptr<SetupPage> page = showPage(*model);
    // The drive list is filled asynchronously; the first drive listed is expected to be named
    // Test.
    ASSERT_TRUE(waitFor([&] { return !page->drives().empty(); }));
    EXPECT_EQ(page->drives().front().name, QStringLiteral("Test"));
}

} // namespace
} // namespace tallyro::ui
