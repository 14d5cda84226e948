// Renders the overview in the main window, so a person can look at it under <build>/screens/.
#include "FrameGallery.h"

#include "app/AppModel.h"
#include "example/ExampleHistory.h"
#include "example/ExampleHistorySource.h"
#include "platform/MemoryUserDefaults.h"
#include "ui/overview/OverviewPage.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTimeZone>

using namespace tallyro;
using namespace tallyro::ui;

TEST(OverviewGalleryTest, ExampleOverviewInTheMainWindow)
{
    // In-memory defaults keep the test away from stored preferences.
    platform::MemoryUserDefaults defaults;
    // The third argument true gives history with estimates; the page test without them passes
    // false.
    app::AppModel model(std::make_shared<example::ExampleHistorySource>(
                            example::ExampleHistory::make(QDateTime::currentDateTimeUtc(),
                                                          QTimeZone::systemTimeZone(), true)),
                        defaults);
    // Loads details before rendering, as the page test fixture also does.
    model.reloadDetails();
    const QStringList files = gallery::renderMainWindow(
        u"overview-window"_qs, model,
        [&model](app::Destination) -> QWidget * { return new OverviewPage(model); }, 1700);
    // Twelve images are expected, and each must be a non-empty file.
    EXPECT_EQ(files.size(), 12);
    for (const QString &file : files)
        EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
}
