/*
 * Checks where the main window opens. WindowPlacement reuses a saved geometry only when a single
 * screen holds it with its title bar. Otherwise it fits the preferred size into the first screen's
 * available area less the title-bar frame, keeping the minimum no larger than the placed size.
 * SavedWindowGeometry stores a rectangle as text in user defaults and rejects malformed text. A
 * last test opens a real MainWindow, resizes it, and expects a new window to return to that
 * geometry once the first is destroyed.
 */
#include "FrameModelFixture.h"

#include "ui/frame/MainWindow.h"
#include "ui/frame/SavedWindowGeometry.h"
#include "ui/frame/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace tallyro::ui {
namespace {

const QSize preferred = MainWindow::defaultSize;
const QSize minimum = MainWindow::minimumSize;
// Only the top margin is set, so a framed rectangle grows upward for the title bar and not at the
// sides.
const QMargins titleBar(0, 37, 0, 0);

// What Qt reports for a screen of `pixels` at a scale factor: its area in logical pixels,
// less a panel of `panel` logical pixels along the top.
QRect availableArea(QSize pixels, double scale, int panel = 32)
{
    // Logical sizes are floored to whole pixels. For example, 1920 x 1080 at 1.5 gives 1280 x 720,
    // and with the 32-pixel panel the area is 1280 x 688, starting at y 32.
    const QSize logical(int(std::floor(pixels.width() / scale)),
                        int(std::floor(pixels.height() / scale)));
    return QRect(QPoint(0, panel), logical - QSize(0, panel));
}

bool framedWithin(const QRect &area, const WindowPlacement &placement, const QMargins &frame)
{
    return area.contains(placement.geometry.marginsAdded(frame));
}

TEST(WindowPlacement, OpensAtItsSizeOrFittedToTheScreen)
{
    struct Case {
        const char *screen;
        QSize pixels;
        double scale;
        bool fullSize;
    };
    for (const Case &test : {Case{"1920 x 1080", {1920, 1080}, 1.0, true},
                             Case{"2560 x 1440 at 1.25", {2560, 1440}, 1.25, true},
                             Case{"3840 x 2160 at 2", {3840, 2160}, 2.0, true},
                             Case{"1280 x 720", {1280, 720}, 1.0, false},
                             Case{"1366 x 768", {1366, 768}, 1.0, false},
                             Case{"1920 x 1080 at 1.5", {1920, 1080}, 1.5, false},
                             Case{"2560 x 1440 at 2", {2560, 1440}, 2.0, false},
                             Case{"1920 x 1200 at 2", {1920, 1200}, 2.0, false}}) {
        SCOPED_TRACE(test.screen);
        const QRect area = availableArea(test.pixels, test.scale);
        const WindowPlacement placement =
            WindowPlacement::place(std::nullopt, preferred, minimum, {area}, titleBar);

        EXPECT_TRUE(framedWithin(area, placement, titleBar));
        EXPECT_EQ(placement.geometry.size() == preferred, test.fullSize);
        // The minimum never pushes any part of the window off the screen.
        EXPECT_TRUE(placement.geometry.size().expandedTo(placement.minimumSize)
                    == placement.geometry.size());
        if (test.fullSize) {
            EXPECT_EQ(placement.minimumSize, minimum);
            // Centred in the available area.
            EXPECT_LE(std::abs(placement.geometry.marginsAdded(titleBar).center().x()
                               - area.center().x()),
                      1);
        } else {
            EXPECT_EQ(placement.geometry.size(),
                      preferred.boundedTo(area.marginsRemoved(titleBar).size()));
        }
    }
}

TEST(WindowPlacement, ASavedGeometryReturnsOnlyWhereItFitsAScreen)
{
    const QRect laptop = availableArea({1920, 1080}, 1.5);
    // The monitor sits to the right of the laptop's 1280 logical pixels, so the two areas meet at
    // x 1280.
    const QRect monitor(1280, 0, 2560, 1440);
    const QRect onMonitor(1500, 100, 1800, 1000);
    struct Case {
        const char *name;
        std::optional<QRect> saved;
        QList<QRect> screens;
        bool restored;
    };
    for (const Case &test : {
             Case{"on the monitor", onMonitor, {laptop, monitor}, true},
             Case{"monitor unplugged", onMonitor, {laptop}, false},
             Case{"title bar above the screen", QRect(1500, 10, 1800, 1000), {monitor}, false},
             Case{"across two screens", QRect(1000, 100, 800, 600), {laptop, monitor}, false},
             Case{"nothing saved", std::nullopt, {laptop, monitor}, false},
         }) {
        SCOPED_TRACE(test.name);
        const WindowPlacement placement =
            WindowPlacement::place(test.saved, preferred, minimum, test.screens, titleBar);
        if (test.restored) {
            EXPECT_EQ(placement.geometry, *test.saved);
        } else {
            // Fitted to the first screen, the primary one.
            EXPECT_EQ(placement,
                      WindowPlacement::fitted(preferred, minimum, test.screens.first(), titleBar));
        }
    }
}

TEST(SavedWindowGeometry, ReadsBackWhatItWroteAndNothingElse)
{
    platform::MemoryUserDefaults defaults;
    EXPECT_EQ(SavedWindowGeometry::read(defaults), std::nullopt);
    SavedWindowGeometry::write(defaults, QRect(-1280, 40, 1360, 900));
    EXPECT_EQ(SavedWindowGeometry::read(defaults), QRect(-1280, 40, 1360, 900));
    // Each is rejected: three or five fields, a non-number, a zero third field, a negative fourth
    // field, and empty text.
    for (const char *text : {"1,2,3", "1,2,3,4,5", "a,2,3,4", "1,2,0,4", "1,2,3,-4", ""}) {
        defaults.setText(SavedWindowGeometry::key, QString::fromLatin1(text));
        EXPECT_EQ(SavedWindowGeometry::read(defaults), std::nullopt) << text;
    }
}

// Runs on the test's own screen; CTest runs it again on configured screens of other sizes and
// scale factors.
using MainWindowPlacementTest = FrameModelFixture;

TEST_F(MainWindowPlacementTest, OpensWithinTheScreenAndReturnsWhereItWasLeft)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const std::unique_ptr<app::AppModel> model = exampleModel();
    const auto blankPage = [](app::Destination) { return new QWidget; };
    QRect left;
    {
        MainWindow window(*model, blankPage);
        window.show();
        EXPECT_TRUE(area.contains(window.geometry().marginsAdded(MainWindow::assumedFrame)));
        EXPECT_EQ(window.size(),
                  preferred.boundedTo(area.marginsRemoved(MainWindow::assumedFrame).size()));
        const QSize windowMinimum = window.QWidget::minimumSize();
        EXPECT_EQ(windowMinimum, windowMinimum.boundedTo(window.size()));
        // On a small screen the window may already sit near its minimum, where shrinking by 100
        // would be limited, so the test is skipped.
        if (windowMinimum.width() + 100 > window.width())
            GTEST_SKIP() << "the screen leaves the window no room to be made smaller";
        window.resize(window.size() - QSize(100, 60));
        QCoreApplication::processEvents();
        left = window.geometry();
    }
    // Once the first window is destroyed, the saved geometry must equal where it was left, and a
    // new window must open there.
    EXPECT_EQ(SavedWindowGeometry::read(m_defaults), left);
    MainWindow again(*model, blankPage);
    EXPECT_EQ(again.geometry(), left);
}

} // namespace
} // namespace tallyro::ui
