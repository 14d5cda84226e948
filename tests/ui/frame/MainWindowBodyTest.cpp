/*
 * Checks how the main window body and its example banner react to the model's mode and to whether
 * a history store is attached. A fixture opens a real history in a temporary folder and attaches
 * it to the model. It can add and then remove one location first, so the banner's action title can
 * be compared across three store states. A second test drives one body from the example to the
 * unavailable mode and back, checking after each change which parts are visible and which page is
 * shown.
 */
#include "FrameModelFixture.h"

#include "app/CoordinatorEventStream.h"
#include "history/HistoryStore.h"
#include "ui/foundation/StyledButton.h"
#include "ui/frame/ExampleBanner.h"
#include "ui/frame/HistoryUnavailableView.h"
#include "ui/frame/MainWindowBody.h"
#include "ui/frame/NavigationBand.h"
#include "ui/frame/StatusBar.h"
#include "ui/frame/WrappedText.h"

#include "../../app/ModelTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QUuid>

namespace tallyro::ui {
namespace {

// Page factory handed to MainWindowBody. Each destination gets a label whose object name is the
// destination's stored word, so a test can tell which page is shown by reading objectName.
QWidget *namedPage(app::Destination destination)
{
    auto *page = new QLabel(app::storedWord(destination));
    page->setObjectName(app::storedWord(destination));
    return page;
}

class MainWindowBodyTest : public FrameModelFixture {
protected:
    // Opens a real history and attaches it; with `stoppedLocation`, one location that is no
    // longer checked is stored.
    void attachStore(app::AppModel &model, bool stoppedLocation)
    {
        // ASSERT_TRUE returns only from this helper. If the temporary folder could not be made,
        // the calling test goes on with no store attached.
        ASSERT_TRUE(m_folder.isValid());
        auto store = std::make_shared<history::HistoryStore>(m_folder.filePath("data"));
        if (stoppedLocation) {
            history::LocationRecord record;
            record.id = history::LocationID{QUuid::createUuid().toString(QUuid::WithoutBraces)};
            record.name = QStringLiteral("Old disk");
            record.path = record.scanPath = m_folder.filePath("old");
            record.volumeID = QStringLiteral("test-volume");
            record.addedAt = QDateTime::currentDateTimeUtc();
            // Adding and then removing the same record leaves exactly one stored location that is
            // no longer checked. Each step must finish successfully or the helper stops.
            ASSERT_TRUE(app::testing::waitUntilFinished(store->addLocation(record)));
            ASSERT_TRUE(app::testing::waitUntilFinished(
                store->removeLocation(record.id, QDateTime::currentDateTimeUtc())));
        }
        model.attach(store, nullptr, std::make_shared<app::CoordinatorEventStream>());
        // The records are reloaded after attaching, so records() reflects the store before the
        // banner is asked for its title.
        app::testing::finish(model.reloadRecords());
    }

    QTemporaryDir m_folder;
};

TEST_F(MainWindowBodyTest, TheBannersButtonFollowsTheStoreAndItsLocations)
{
    auto withoutStore = exampleModel();
    // With no store attached, actionTitle gives no value and the banner hides its button.
    EXPECT_EQ(ExampleBanner::actionTitle(*withoutStore), std::nullopt);
    ExampleBanner banner(*withoutStore);
    EXPECT_TRUE(banner.action()->isHidden());

    auto empty = exampleModel();
    attachStore(*empty, false);
    EXPECT_EQ(ExampleBanner::actionTitle(*empty), "Set up Tallyro");

    auto stoppedOnly = exampleModel();
    attachStore(*stoppedOnly, true);
    ASSERT_EQ(stoppedOnly->records().size(), 1U);
    EXPECT_EQ(ExampleBanner::actionTitle(*stoppedOnly), "Show your history");
}

TEST_F(MainWindowBodyTest, EachModeShowsItsParts)
{
    auto model = exampleModel();
    MainWindowBody body(*model, namedPage);
    body.resize(1000, 700);
    body.show();
    QApplication::processEvents();
    EXPECT_TRUE(body.band()->isVisible());
    EXPECT_TRUE(body.banner()->isVisible());
    EXPECT_TRUE(body.statusBar()->isVisible());
    ASSERT_NE(body.page(), nullptr);
    EXPECT_EQ(body.page()->objectName(), "overview");
    EXPECT_EQ(body.unavailableView(), nullptr);

    // No events are processed here: changing the destination must swap the page at once.
    model->setDestination(app::Destination::trends);
    EXPECT_EQ(body.page()->objectName(), "trends");

    // The unavailable mode hides the band, banner and status bar and drops the page. The
    // unavailable view that takes their place carries the given error text.
    model->setMode(app::AppMode::unavailable(QStringLiteral("database disk image is malformed")));
    QApplication::processEvents();
    EXPECT_FALSE(body.band()->isVisible());
    EXPECT_FALSE(body.banner()->isVisible());
    EXPECT_FALSE(body.statusBar()->isVisible());
    EXPECT_EQ(body.page(), nullptr);
    ASSERT_NE(body.unavailableView(), nullptr);
    auto *message = body.unavailableView()->findChild<WrappedText *>("unavailableMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), "database disk image is malformed");

    // Without an open history the example shows with no way back to it.
    auto *explore = body.unavailableView()->findChild<StyledButton *>("exploreExample");
    ASSERT_NE(explore, nullptr);
    explore->click();
    QApplication::processEvents();
    EXPECT_TRUE(model->mode().is(app::AppMode::Kind::example));
    EXPECT_TRUE(body.banner()->isVisible());
    EXPECT_TRUE(body.banner()->action()->isHidden());
    ASSERT_NE(body.page(), nullptr);
    EXPECT_EQ(body.page()->objectName(), "trends");
    EXPECT_EQ(body.unavailableView(), nullptr);
}

} // namespace
} // namespace tallyro::ui
