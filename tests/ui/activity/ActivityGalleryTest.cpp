// Renders the change explorer in its main states, both detail sheets and the activity page
// in the main window, so a person can look at them under <build>/screens/.
#include "FrameGallery.h"

#include "app/AppModel.h"
#include "example/ExampleHistory.h"
#include "example/ExampleHistorySource.h"
#include "platform/MemoryUserDefaults.h"
#include "ui/activity/ActivityPage.h"
#include "ui/activity/ChangeExplorer.h"
#include "ui/activity/ContributorsList.h"
#include "ui/activity/FileDetailSheet.h"
#include "ui/activity/FileManagerOpener.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimeZone>

using namespace tallyro;
using namespace tallyro::ui;

namespace {

// Stands in for the file manager, so a rendered sheet or explorer can never open anything: both
// calls do nothing.
class NoFileManager final : public FileManagerOpener {
public:
    void reveal(const QByteArray &) override {}
    void openFolder(const QByteArray &) override {}
};

class ActivityGalleryTest : public ::testing::Test {
protected:
    ActivityGalleryTest()
    {
        // Loads the example history's details before any view is built, so the tests find the
        // selected day's changes ready to count and render.
        m_model.reloadDetails();
    }

    // Each render call must write twelve files, none of them empty.
    static void expectWritten(const QStringList &files)
    {
        EXPECT_EQ(files.size(), 12);
        for (const QString &file : files)
            EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
    }

    // A full explorer over the example's selected day, in its own state.
    QStringList renderExplorer(const QString &name, app::ExplorerState state)
    {
        // The state sits behind a shared pointer that the factory lambda and both binding
        // callbacks copy. It therefore outlives this call, and every explorer the factory builds
        // reads and writes the same state.
        auto shared = std::make_shared<app::ExplorerState>(std::move(state));
        return gallery::renderViews(name, [this, shared] {
            auto explorer = std::make_unique<ChangeExplorer>(
                m_model, ChangeExplorer::StateBinding{
                             [shared] { return *shared; },
                             [shared](const app::ExplorerState &next) { *shared = next; }});
            explorer->setFileManager(m_opener);
            // The explorer is given the model's selected-day changes, a data key taken from the
            // model, the model's scope, and the message it shows when nothing is listed.
            explorer->setInputs({&m_model.selectedDayChanges(), ExplorerDataKey::of(m_model),
                                 m_model.scope(), u"No changes recorded for this date."_qs});
            return explorer;
        });
    }

    void renderSheet(const QString &name, const history::FileChange &change)
    {
        // Renders one sheet per scheme, dark then light, and saves it as name-dark.png or
        // name-light.png in the screens directory.
        for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
            FileDetailSheet sheet(m_model.history(), change, m_opener);
            applyEnvironment(&sheet, {scheme, false, 1.0});
            sheet.show();
            // Lets the shown sheet lay itself out before it is grabbed.
            QApplication::processEvents();
            const QString path = QDir(QStringLiteral(TALLYRO_SCREENS_DIR))
                                     .filePath(u"%1-%2.png"_qs.arg(
                                         name, scheme == ColorScheme::dark ? u"dark"_qs
                                                                           : u"light"_qs));
            // A failed save ends this call at once, so the light scheme is skipped if the dark one
            // fails.
            ASSERT_TRUE(sheet.grab().save(path)) << path.toStdString();
        }
    }

    platform::MemoryUserDefaults m_defaults;
    // The example history is built from the current UTC time and the system time zone, so the day
    // it renders follows when the test runs.
    app::AppModel m_model{std::make_shared<example::ExampleHistorySource>(
                              example::ExampleHistory::make(QDateTime::currentDateTimeUtc(),
                                                            QTimeZone::systemTimeZone(), true)),
                          m_defaults};
    NoFileManager m_opener;
};

} // namespace

TEST_F(ActivityGalleryTest, ExplorerStates)
{
    // More than a hundred changes gives the files listing a second page, which the third render
    // needs.
    ASSERT_GT(m_model.selectedDayChanges().size(), 100u);
    expectWritten(renderExplorer(u"explorer-folders"_qs, {}));
    app::ExplorerState files;
    files.mode = app::ExplorerMode::files;
    expectWritten(renderExplorer(u"explorer-files"_qs, files));
    // The same files state with page 1 renders the listing's second page.
    files.page = 1;
    expectWritten(renderExplorer(u"explorer-files-page2"_qs, files));
    app::ExplorerState noMatch;
    // A search that matches nothing shows the explorer's empty state.
    noMatch.search = u"no file is called this"_qs;
    expectWritten(renderExplorer(u"explorer-no-match"_qs, noMatch));
}

TEST_F(ActivityGalleryTest, DetailSheets)
{
    const std::vector<history::FileChange> &changes = m_model.selectedDayChanges();
    ASSERT_FALSE(changes.empty());
    renderSheet(u"detail-measured"_qs, changes.front());
    // A copy of a measured change becomes an estimate: no name, 1250 files and 3'400'000'000
    // bytes. Its sheet can then be compared with the measured one.
    history::FileChange estimate = changes.front();
    estimate.source = history::ChangeSource::estimated;
    estimate.name.clear();
    estimate.fileCount = 1250;
    estimate.byteDelta = 3'400'000'000;
    renderSheet(u"detail-estimated"_qs, estimate);
}

TEST_F(ActivityGalleryTest, ContributorsAndPage)
{
    expectWritten(gallery::renderViews(u"contributors"_qs, [this] {
        // Folder clicks are ignored; only how the list looks matters here.
        auto list = std::make_unique<ContributorsList>([](const history::FolderRef &) {});
        list->setContributors(m_model.history(), m_model.periodContributors(),
                              u"Nothing changed."_qs);
        return list;
    }));
    // The destination is set first so the main window opens on activity. The page factory returns
    // an ActivityPage for any destination it is asked for.
    m_model.setDestination(app::Destination::activity);
    expectWritten(gallery::renderMainWindow(
        u"activity-window"_qs, m_model,
        [this](app::Destination) -> QWidget * { return new ActivityPage(m_model); }));
}
