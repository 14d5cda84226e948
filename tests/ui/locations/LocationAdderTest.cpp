/*
 * Tests LocationAdder, which takes a folder from the scripted chooser and then includes it,
 * refuses it with a notice, or holds a pending replacement that waits for the user to confirm.
 * Each test seeds location records through LocationsFixture and opens a model over them. It then
 * builds an adder on a plain page widget, queues answers in m_chooser and awaits the adder's
 * coroutine tasks. Results are read from the adder's notice, pending replacement and messages, and
 * from the model's records. The dialog tests find the confirmation and notice boxes by object name
 * under the page and press their buttons.
 */
#include "LocationsFixture.h"

#include "ui/locations/LocationAdder.h"
#include "ui/locations/LocationAdderAlerts.h"

#include <QAccessible>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

namespace tallyro::ui {
namespace {

// The page widget owns every adder and alerts object built here, so Qt deletes them with the
// fixture.
class LocationAdderTest : public LocationsFixture {
protected:
    // The adder of a page, as the pages hold it.
    LocationAdder &adderOn(app::AppModel &model)
    {
        // Parented to m_page, the adder lives until the fixture ends, so the returned reference
        // stays valid for the whole test.
        auto *adder = new LocationAdder(model, m_chooser, &m_page);
        // The alerts object hangs off the adder and is parented to the same page that dialog()
        // searches, so the confirmation and notice tests can find their boxes there.
        new LocationAdderAlerts(*adder, &m_page);
        return *adder;
    }

    // Queues exactly one answer and awaits the whole choose task, so any notice or pending
    // replacement is already set when this returns.
    void choose(LocationAdder &adder, const QString &folder)
    {
        // The scripted chooser takes answers first-in first-out and reports a cancel once none is
        // left.
        m_chooser.answers.push_back(folder);
        await(adder.chooseFolderTask());
    }

    // This member is declared in the derived fixture, so it is destroyed before the base's
    // m_chooser, and every adder given that chooser goes with it first.
    QWidget m_page;
};

// One model holds Music, Media/Films and Media/Shows. Each case chooses a folder and checks which
// verdict the adder reaches without including anything.
TEST_F(LocationAdderTest, VerdictsByOverlap)
{
    const history::LocationRecord music = existingFolder(QStringLiteral("Music"));
    const history::LocationRecord films = existingFolder(QStringLiteral("Media/Films"));
    const history::LocationRecord shows = existingFolder(QStringLiteral("Media/Shows"));
    std::unique_ptr<app::AppModel> model = openModel({music, films, shows}, true);
    LocationAdder &adder = adderOn(*model);

    // An absent notice means no refusal is expected; an empty replacementMessage means no
    // replacement may be pending.
    struct Case {
        QString folder;
        std::optional<QString> notice;
        QString replacementMessage;
    };
    // The four cases cover the same folder as a location, a folder inside one, the parent of two
    // locations, and a path on a pseudo file system.
    const std::vector<Case> cases{
        {music.path, QStringLiteral("\u201CMusic\u201D is already included."), {}},
        {makeFolder(QStringLiteral("Music/Live")),
         QStringLiteral("\u201CLive\u201D is already checked as part of \u201CMusic\u201D."), {}},
        {m_folder.filePath(QStringLiteral("Media")), std::nullopt,
         QStringLiteral("\u201CMedia\u201D contains \u201CFilms\u201D and \u201CShows\u201D, "
                        "which Tallyro already checks. \u201CFilms\u201D and \u201CShows\u201D "
                        "stop being checked on their own, and saved history remains.")},
        {QStringLiteral("/proc/self"),
         QStringLiteral("Tallyro can't include folders on memory-backed or pseudo file "
                        "systems, such as /dev/shm or /proc: nothing in them is kept on a "
                        "drive."),
         {}},
    };
    for (const Case &verdict : cases) {
        SCOPED_TRACE(verdict.folder.toStdString());
        // Both verdicts are cleared first, so one case's notice or pending replacement cannot
        // carry over into the next.
        adder.clearNotice();
        adder.clearReplacement();
        choose(adder, verdict.folder);
        EXPECT_EQ(adder.notice(), verdict.notice);
        // A replacement is pending exactly when a message is expected; in this table that is only
        // the Media case.
        EXPECT_EQ(adder.pendingReplacement().has_value(),
                  !verdict.replacementMessage.isEmpty());
        EXPECT_EQ(adder.replacementMessage(), verdict.replacementMessage);
    }
    // Nothing was included by any verdict.
    EXPECT_EQ(model->records().size(), 3u);
}

// With one contained location the message switches to the singular, and the title names the chosen
// folder.
TEST_F(LocationAdderTest, OneContainedLocationStopsInTheSingular)
{
    const history::LocationRecord films = existingFolder(QStringLiteral("Media/Films"));
    std::unique_ptr<app::AppModel> model = openModel({films}, true);
    LocationAdder &adder = adderOn(*model);
    choose(adder, m_folder.filePath(QStringLiteral("Media")));
    EXPECT_TRUE(adder.replacementMessage().endsWith(
        QStringLiteral("\u201CFilms\u201D stops being checked on its own, and saved history "
                       "remains.")));
    EXPECT_EQ(adder.replacementTitle(), QStringLiteral("Include \u201CMedia\u201D instead?"));
}

TEST_F(LocationAdderTest, NothingPendingHasNoReplacementMessage)
{
    // With nothing chosen, asking for the message yields an empty string rather than stale or
    // invalid text.
    std::unique_ptr<app::AppModel> model = openModel({}, false);
    EXPECT_EQ(adderOn(*model).replacementMessage(), QString());
}

TEST_F(LocationAdderTest, ACancelledChooserChangesNothing)
{
    std::unique_ptr<app::AppModel> model = openModel({}, false);
    LocationAdder &adder = adderOn(*model);
    // No answer is queued, so the chooser returns nullopt, which the adder treats as a cancel.
    await(adder.chooseFolderTask());
    EXPECT_FALSE(adder.notice());
    EXPECT_FALSE(adder.pendingReplacement());
    EXPECT_TRUE(model->records().empty());
    // The chooser was still shown once, with the Add Folder prompt.
    EXPECT_EQ(m_chooser.messages, QStringList{QStringLiteral("Choose a folder to track.")});
}

// A stopped location does not block its folder: choosing it again creates a fresh active record.
TEST_F(LocationAdderTest, AStoppedFolderChosenAgainIsIncludedAnew)
{
    const history::LocationRecord music = existingFolder(QStringLiteral("Music"));
    std::unique_ptr<app::AppModel> model = openModel({music}, true);
    await(model->stopTracking(music.id, false));
    LocationAdder &adder = adderOn(*model);
    choose(adder, music.path);
    // Inclusion completes after the choose task returns, so the test polls until the model has one
    // active record.
    ASSERT_TRUE(waitFor([&] { return model->activeRecords().size() == 1; }));
    // A different id shows a new record was made and the stopped one was not revived.
    EXPECT_NE(model->activeRecords().front().id, music.id);
    EXPECT_FALSE(adder.notice());
}

// Two includes of the same whole-drive candidate may overlap, but only one record may result.
TEST_F(LocationAdderTest, ADriveChosenTwiceQuicklyIsIncludedOnce)
{
    std::unique_ptr<app::AppModel> model = openModel({}, false);
    LocationAdder &adder = adderOn(*model);
    // The fake volumes supply the drive that holds the temporary folder; it must be found for the
    // candidate to be built.
    const std::optional<checking::DriveInfo> drive =
        checking::DriveInfo::containing(m_folder.path(), m_volumes);
    ASSERT_TRUE(drive);
    const app::LocationCandidate whole{model->makeLocationRecord(*drive), {}};
    // Both tasks are created before either is awaited, so the second include starts while the
    // first is still in flight.
    QCoro::Task<> first = adder.includeTask(whole);
    QCoro::Task<> second = adder.includeTask(whole);
    await(std::move(first));
    await(std::move(second));
    ASSERT_EQ(model->records().size(), 1u);
    EXPECT_EQ(model->records().front().kind, history::LocationKind::volume);
    EXPECT_FALSE(adder.notice());
}

// Choose Again on Music refuses every overlapping or unusable folder with the same words Add
// Folder uses, and leaves the record as it was.
TEST_F(LocationAdderTest, AFolderChosenAgainIsRefusedInTheWordsAddFolderUses)
{
    history::LocationRecord music = existingFolder(QStringLiteral("Music"));
    music.status = history::LocationStatus::needsAccess;
    const history::LocationRecord films = existingFolder(QStringLiteral("Media/Films"));
    const history::LocationRecord shows = existingFolder(QStringLiteral("Media/Shows"));
    // An extra "usb" volume gives the case of a folder on another drive than the location's own.
    m_volumes.volumes.push_back(checking::diskVolume(makeFolder(QStringLiteral("usb")),
                                                     QStringLiteral("usb"),
                                                     QStringLiteral("USB")));
    std::unique_ptr<app::AppModel> model = openModel({music, films, shows}, true);
    // No alerts object is attached here; the notices are read straight from the adder.
    auto *adder = new LocationAdder(*model, m_chooser, &m_page);
    // Music is the first record, as the assert confirms, and it is the location chosen again in
    // every case.
    const history::LocationRecord before = model->records().front();
    ASSERT_EQ(before.id, music.id);
    const QString holdsBoth =
        QStringLiteral("\u201CMedia\u201D contains \u201CFilms\u201D and \u201CShows\u201D, "
                       "which Tallyro already checks.");
    const std::pair<QString, QString> cases[] = {
        {m_folder.filePath(QStringLiteral("Media")), holdsBoth},
        {makeFolder(QStringLiteral("Media/Films/Live")),
         QStringLiteral("\u201CLive\u201D is already checked as part of \u201CFilms\u201D.")},
        {shows.path, QStringLiteral("\u201CShows\u201D is already included.")},
        {makeFolder(QStringLiteral("usb/Music")),
         QStringLiteral("That folder is on another drive than \u201CMusic\u201D. Choose a "
                        "folder on \u201CTest\u201D.")},
        {QStringLiteral("/proc/self"),
         QStringLiteral("Tallyro can't include folders on memory-backed or pseudo file "
                        "systems, such as /dev/shm or /proc: nothing in them is kept on a "
                        "drive.")},
    };
    for (const auto &[folder, notice] : cases) {
        SCOPED_TRACE(folder.toStdString());
        adder->clearNotice();
        m_chooser.answers.push_back(folder);
        await(adder->chooseFolderAgainTask(before));
        EXPECT_EQ(adder->notice(), notice);
        // The whole record is compared, so any change to path, status or other fields fails the
        // case.
        EXPECT_EQ(model->records().front(), before) << "the location is untouched";
    }
    // Add Folder asks about the same folder in the same words.
    adder->clearNotice();
    // For the same Media folder, Add Folder offers a replacement whose message starts with the
    // refusal sentence plus a space, while Choose Again ends at the refusal.
    choose(*adder, m_folder.filePath(QStringLiteral("Media")));
    EXPECT_TRUE(adder->replacementMessage().startsWith(holdsBoth + QLatin1Char(' ')));
}

TEST_F(LocationAdderTest, ConfirmingTheReplacementIncludesTheFolderAndStopsTheContainedOnes)
{
    const history::LocationRecord films = existingFolder(QStringLiteral("Media/Films"));
    std::unique_ptr<app::AppModel> model = openModel({films}, true);
    LocationAdder &adder = adderOn(*model);
    choose(adder, m_folder.filePath(QStringLiteral("Media")));

    // dialog() polls for up to 60 seconds and returns null if the box never appears.
    QMessageBox *confirmation = dialog(m_page, LocationAdderAlerts::confirmationName);
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->text(), QStringLiteral("Include \u201CMedia\u201D instead?"));
    // The confirmation is modal to the page's window only.
    EXPECT_EQ(confirmation->windowModality(), Qt::WindowModal);
    press(*confirmation, QStringLiteral("Include \u201CMedia\u201D"));

    // Two records means Media was added and Films was kept as a stopped record with its history;
    // only one of them is active.
    ASSERT_TRUE(waitFor([&] { return model->records().size() == 2; }));
    ASSERT_EQ(model->activeRecords().size(), 1u);
    EXPECT_EQ(model->activeRecords().front().name, QStringLiteral("Media"));
    EXPECT_FALSE(adder.pendingReplacement());
}

TEST_F(LocationAdderTest, TheIncludeButtonShowsAndReadsANameWithAnAmpersandAsItStands)
{
    const history::LocationRecord inside = existingFolder(QStringLiteral("P&1/Films"));
    std::unique_ptr<app::AppModel> model = openModel({inside}, true);
    LocationAdder &adder = adderOn(*model);
    choose(adder, m_folder.filePath(QStringLiteral("P&1")));

    QMessageBox *confirmation = dialog(m_page, LocationAdderAlerts::confirmationName);
    ASSERT_TRUE(confirmation);
    const QString title = QStringLiteral("Include \u201CP&1\u201D");
    const QList<QAbstractButton *> buttons = confirmation->buttons();
    // The Include button is located by its accept role, not by its text, because its shown text
    // differs from its name.
    const auto include = std::ranges::find_if(buttons, [&](QAbstractButton *button) {
        return confirmation->buttonRole(button) == QMessageBox::AcceptRole;
    });
    ASSERT_NE(include, buttons.end());
    // Shown as "P&1": the doubled mark is no shortcut letter.
    EXPECT_EQ((*include)->text(), QStringLiteral("Include \u201CP&&1\u201D"));
    // The accessible name carries the name as it stands, with a single ampersand.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(*include)->text(QAccessible::Name), title);
    // Cancel closes the box so no include runs after the test.
    confirmation->button(QMessageBox::Cancel)->click();
}

TEST_F(LocationAdderTest, CancellingTheReplacementIncludesNothing)
{
    const history::LocationRecord films = existingFolder(QStringLiteral("Media/Films"));
    std::unique_ptr<app::AppModel> model = openModel({films}, true);
    LocationAdder &adder = adderOn(*model);
    choose(adder, m_folder.filePath(QStringLiteral("Media")));
    QMessageBox *confirmation = dialog(m_page, LocationAdderAlerts::confirmationName);
    ASSERT_TRUE(confirmation);
    // Cancelling drops the pending replacement, and Films stays the only active location.
    confirmation->button(QMessageBox::Cancel)->click();
    EXPECT_FALSE(adder.pendingReplacement());
    EXPECT_EQ(model->activeRecords().size(), 1u);
    EXPECT_EQ(model->activeRecords().front().id, films.id);
}

TEST_F(LocationAdderTest, AFailedIncludeIsTheNoticeAndChangesNoLocation)
{
    const history::LocationRecord films = existingFolder(QStringLiteral("Media/Films"));
    std::unique_ptr<app::AppModel> model = openModel({films}, true);
    LocationAdder &adder = adderOn(*model);
    // The temporary trigger runs on the writer's connection and aborts every insert into locations
    // with the message "disk full".
    model->store()->writer().performAndWait([](history::SQLiteConnection &connection) {
        connection.exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON locations "
                                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    });
    choose(adder, m_folder.filePath(QStringLiteral("Media")));
    QMessageBox *confirmation = dialog(m_page, LocationAdderAlerts::confirmationName);
    ASSERT_TRUE(confirmation);
    press(*confirmation, QStringLiteral("Include \u201CMedia\u201D"));
    // The failure arrives after the confirmation is pressed, so the test waits for the notice.
    ASSERT_TRUE(waitFor([&] { return adder.notice().has_value(); }));

    ASSERT_TRUE(adder.notice());
    EXPECT_TRUE(adder.notice()->startsWith(QStringLiteral("Couldn't include \u201CMedia\u201D. ")))
        << adder.notice()->toStdString();
    EXPECT_TRUE(adder.notice()->contains(QStringLiteral("disk full")));
    EXPECT_FALSE(adder.pendingReplacement());
    // Records are reloaded from the store, so the check reflects what was written rather than a
    // cached list.
    await(model->reloadRecords());
    ASSERT_EQ(model->activeRecords().size(), 1u);
    EXPECT_EQ(model->activeRecords().front().id, films.id);
    // The notice shows over the page once the confirmation has closed.
    QMessageBox *notice = dialog(m_page, LocationAdderAlerts::noticeName);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text(), *adder.notice());
}

// The page is deleted while an include is still waiting on the store, and the include must then
// finish without reporting to it.
TEST_F(LocationAdderTest, AnIncludeOutlivesItsPageAndTellsNobody)
{
    std::unique_ptr<app::AppModel> model = openModel({}, false);
    auto page = std::make_unique<QWidget>();
    auto *adder = new LocationAdder(*model, m_chooser, page.get());
    const QString photos = makeFolder(QStringLiteral("Photos"));
    app::LocationCandidate candidate = await(model->candidate(photos));
    // The store refuses, but only once the page is gone.
    model->store()->writer().performAndWait([](history::SQLiteConnection &connection) {
        connection.exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON locations "
                                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    });
    // Blocking the writer's queue keeps the include from reaching the store until after the page
    // is gone.
    app::testing::QueueBlock block(model->store()->writer());
    QCoro::Task<> including = adder->includeTask(candidate);
    // Resetting the page also deletes its child adder while the include task is still suspended.
    page.reset();
    block.release();
    // The task must still complete; the trigger refuses the insert, so no record is made.
    await(std::move(including));
    EXPECT_TRUE(model->records().empty());
}

} // namespace
} // namespace tallyro::ui
