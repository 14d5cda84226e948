/*
 * Checks the tray's menu, tooltip, icon and shown state. TrayMenuContent::make turns a plain State
 * into rows, a tooltip and an accessible name. The two rowsOf helpers flatten that content and a
 * live QMenu into the same text lines, so each case compares as a string list. The TrayItem tests
 * take an example model from the fixture, change it, and read the menu, its commands and its shown
 * state back. The glyph test paints the icon on light and dark panels at several sizes and
 * measures WCAG contrast between its strokes and what shows between them.
 */
#include "ShellWindowsFixture.h"

#include "app/MiniWindowController.h"
#include "history/ByteFormat.h"
#include "ui/shell/TrayGlyph.h"
#include "ui/shell/TrayItem.h"
#include "ui/shell/TrayMenuContent.h"

#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QSystemTrayIcon>

#include <algorithm>
#include <cmath>

namespace tallyro::shell {
namespace {

using State = TrayMenuContent::State;

// One line per row: "-" for a separator, "·" before information, "+" or "x" before an
// enabled or disabled command.
QStringList rowsOf(const TrayMenuContent &content)
{
    QStringList rows;
    // Rows are read in order, so a mismatch in the compared list also shows where the row sits.
    for (const TrayMenuContent::Row &row : content.rows) {
        switch (row.kind) {
        case TrayMenuContent::Kind::separator: rows << QStringLiteral("-"); break;
        case TrayMenuContent::Kind::information: rows << QStringLiteral("· ") + row.text; break;
        case TrayMenuContent::Kind::command:
            rows << (row.enabled ? QStringLiteral("+ ") : QStringLiteral("x ")) + row.text;
            break;
        }
    }
    return rows;
}

// The same lines read from the menu itself.
QStringList rowsOf(QMenu &menu)
{
    QStringList rows;
    // A QMenu has no information kind: information rows show up here as disabled actions with "x
    // ", which is why the TrayItem test expects "x Today: …" where the content test expects "·
    // Today: …".
    for (const QAction *action : menu.actions()) {
        if (action->isSeparator())
            rows << QStringLiteral("-");
        else
            rows << (action->isEnabled() ? QStringLiteral("+ ") : QStringLiteral("x "))
                    + action->text();
    }
    return rows;
}

// Builds a recorded day from added and freed byte counts, with the other arguments held fixed so
// cases differ only in those two numbers.
history::DayState recorded(std::int64_t added, std::int64_t freed)
{
    return history::DayState::recorded({added, freed, 1}, false);
}

// Builds the command block that follows any information rows. The defaults match a State with the
// mini window closed that cannot check for updates; only the last case overrides them.
QStringList commandsWith(const QString &checkNow, const QString &pause,
                         const QString &miniWindow = QStringLiteral("+ Open Mini Window"),
                         const QString &updates = QStringLiteral("x Check for Updates…"))
{
    return {QStringLiteral("-"), QStringLiteral("+ Open Tallyro"), checkNow, pause, miniWindow,
            QStringLiteral("-"), updates, QStringLiteral("+ Settings…"), QStringLiteral("-"),
            QStringLiteral("+ Quit Tallyro")};
}

TEST(TrayMenuContentTest, RowsFollowTheState)
{
    const app::CheckActivity checking{QStringLiteral("Documents"), 10, 100, 1, false};
    // The two activities differ in their trailing flag; the one with it set yields "Estimating
    // earlier history…" instead of "Checking Documents…".
    const app::CheckActivity estimating{QStringLiteral("Documents"), 0, 0, 0, true};
    // Worked example from the table: 2,000,000 added and 5,000,000 freed gives a net of
    // −3,000,000, shown as "−3.0 MB" with U+2212 as the minus sign. While checking, Check Now is
    // disabled but pausing stays enabled.
    struct Case {
        const char *name;
        State state;
        QStringList rows;
    } cases[] = {
        {"no location at all", State{},
         commandsWith(QStringLiteral("x Check Now"), QStringLiteral("x Pause Automatic Checks"))},
        {"today without change",
         State{.ownToday = recorded(0, 0), .hasStore = true, .hasActiveLocation = true},
         QStringList{QStringLiteral("· Today: 0 bytes"),
                     QStringLiteral("· Added 0 bytes · Freed 0 bytes")}
             + commandsWith(QStringLiteral("+ Check Now"),
                            QStringLiteral("+ Pause Automatic Checks"))},
        {"space freed today",
         State{.ownToday = recorded(2'000'000, 5'000'000),
               .hasStore = true,
               .hasActiveLocation = true},
         QStringList{QStringLiteral("· Today: \u22123.0 MB"),
                     QStringLiteral("· Added 2.0 MB · Freed 5.0 MB")}
             + commandsWith(QStringLiteral("+ Check Now"),
                            QStringLiteral("+ Pause Automatic Checks"))},
        {"no check today",
         State{.ownToday = history::DayState::noCheck(),
               .hasStore = true,
               .hasActiveLocation = true},
         QStringList{QStringLiteral("· No check recorded for this date.")}
             + commandsWith(QStringLiteral("+ Check Now"),
                            QStringLiteral("+ Pause Automatic Checks"))},
        {"estimated today is no total",
         State{.ownToday = history::DayState::estimated({100, 1}), .hasStore = true},
         commandsWith(QStringLiteral("x Check Now"), QStringLiteral("x Pause Automatic Checks"))},
        {"checking",
         State{.ownToday = history::DayState::noCheck(),
               .hasStore = true,
               .hasActiveLocation = true,
               .checking = checking},
         QStringList{QStringLiteral("· No check recorded for this date."),
                     QStringLiteral("· Checking Documents…")}
             + commandsWith(QStringLiteral("x Check Now"),
                            QStringLiteral("+ Pause Automatic Checks"))},
        {"estimating",
         State{.hasStore = true, .hasActiveLocation = true, .checking = estimating},
         QStringList{QStringLiteral("· No check recorded for this date."),
                     QStringLiteral("· Estimating earlier history…")}
             + commandsWith(QStringLiteral("x Check Now"),
                            QStringLiteral("+ Pause Automatic Checks"))},
        {"paused with the mini window open and updates possible",
         State{.hasStore = true,
               .hasActiveLocation = true,
               .checksPaused = true,
               .miniWindowVisible = true,
               .canCheckForUpdates = true},
         QStringList{QStringLiteral("· No check recorded for this date."),
                     QStringLiteral("· Checks paused.")}
             + commandsWith(QStringLiteral("+ Check Now"),
                            QStringLiteral("+ Resume Automatic Checks"),
                            QStringLiteral("+ Close Mini Window"),
                            QStringLiteral("+ Check for Updates…"))},
    };
    // The case name is streamed into each failure, so a broken case is named in the output.
    for (const Case &testCase : cases)
        EXPECT_EQ(rowsOf(TrayMenuContent::make(testCase.state)), testCase.rows)
            << testCase.name;
}

TEST(TrayMenuContentTest, ToolTipCarriesTodaysNet)
{
    // Only ownToday is set, so the tooltip does not need a store or an active location.
    const TrayMenuContent freed =
        TrayMenuContent::make(State{.ownToday = recorded(2'000'000, 5'000'000)});
    EXPECT_EQ(freed.toolTip, QStringLiteral("Tallyro, today \u22123.0 MB"));
    // The accessible name uses the phrase from history::signedChangePhrase for the same net of
    // −3,000,000, not the tooltip's figure.
    EXPECT_EQ(freed.accessibleName, QStringLiteral("Tallyro, today ")
                                        + history::signedChangePhrase(-3'000'000));
    // With no check recorded, both texts fall back to the bare program name.
    const TrayMenuContent none =
        TrayMenuContent::make(State{.ownToday = history::DayState::noCheck()});
    EXPECT_EQ(none.toolTip, QStringLiteral("Tallyro"));
    EXPECT_EQ(none.accessibleName, QStringLiteral("Tallyro"));
}

class TrayItemTest : public ShellWindowsFixture {
protected:
    // Finds a menu command by its exact text. On a miss it records a failure and returns nullptr;
    // ADD_FAILURE does not stop the test.
    QAction *action(TrayItem &tray, const QString &text)
    {
        for (QAction *candidate : tray.menu().actions())
            if (candidate->text() == text)
                return candidate;
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }
};

TEST_F(TrayItemTest, MenuFollowsTheModel)
{
    auto model = exampleModel();
    TrayItem tray(*model, {});
    // The example model has no day of the user's own yet, so the menu starts straight with the
    // separator and the commands.
    EXPECT_EQ(rowsOf(tray.menu()).mid(0, 2),
              (QStringList{QStringLiteral("-"), QStringLiteral("+ Open Tallyro")}));

    // The user's own today shows even while example history fills the pages.
    model->setOwnToday(recorded(2'000'000, 5'000'000));
    EXPECT_EQ(rowsOf(tray.menu()).mid(0, 2),
              (QStringList{QStringLiteral("x Today: \u22123.0 MB"),
                           QStringLiteral("x Added 2.0 MB · Freed 5.0 MB")}));

    // Pausing adds a third information row and relabels the pause command to "Resume Automatic
    // Checks".
    model->setChecksPaused(true);
    EXPECT_EQ(rowsOf(tray.menu())[2], QStringLiteral("x Checks paused."));
    EXPECT_TRUE(action(tray, QStringLiteral("Resume Automatic Checks")));
}

TEST_F(TrayItemTest, CommandsActOnTheModelAndTheShell)
{
    auto model = exampleModel();
    int mainWindowOpened = 0;
    int settingsOpened = 0;
    int quits = 0;
    model->setOpenMainWindowAction([&] { ++mainWindowOpened; });
    // The braces hold the settings and quit callbacks in that order, with the third member left
    // empty.
    TrayItem tray(*model, {[&] { ++settingsOpened; }, [&] { ++quits; }, {}});

    action(tray, QStringLiteral("Open Tallyro"))->trigger();
    EXPECT_EQ(mainWindowOpened, 1);
    action(tray, QStringLiteral("Settings…"))->trigger();
    EXPECT_EQ(settingsOpened, 1);
    action(tray, QStringLiteral("Quit Tallyro"))->trigger();
    EXPECT_EQ(quits, 1);

    action(tray, QStringLiteral("Open Mini Window"))->trigger();
    ASSERT_TRUE(model->miniWindow().panel());
    EXPECT_TRUE(model->miniWindow().panel()->isVisible());
    // The panel's visibility is read again when the menu opens.
    emit tray.menu().aboutToShow();
    // Only after the menu has refreshed does the command read "Close Mini Window"; triggering it
    // hides the panel again.
    action(tray, QStringLiteral("Close Mini Window"))->trigger();
    EXPECT_FALSE(model->miniWindow().panel()->isVisible());
}

TEST_F(TrayItemTest, ShownOnlyWithTheSettingAndATray)
{
    auto model = exampleModel();
    TrayItem tray(*model, {});
    // The spy is attached after construction, so it counts only the two toggles below.
    QSignalSpy shown(&tray, &TrayItem::shownChanged);
    EXPECT_EQ(tray.isShown(), QSystemTrayIcon::isSystemTrayAvailable());
    model->setShowsMenuBarItem(false);
    // Turning the setting off leaves no icon at all, not just a hidden one.
    EXPECT_EQ(tray.icon(), nullptr);
    EXPECT_FALSE(tray.isShown());
    model->setShowsMenuBarItem(true);
    EXPECT_EQ(tray.isShown(), QSystemTrayIcon::isSystemTrayAvailable());
    // Where a tray exists, turning the item off and then on gives two changes. Without a tray it
    // is never shown, so nothing changes.
    EXPECT_EQ(shown.count(), QSystemTrayIcon::isSystemTrayAvailable() ? 2 : 0);
}

// WCAG's relative luminance and contrast ratio.
double luminance(const QColor &color)
{
    // Linearises an sRGB channel in the 0 to 1 range, with 0.03928 as the switch between the
    // linear and power parts.
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF())
           + 0.0722 * channel(color.blueF());
}

double contrast(const QColor &first, const QColor &second)
{
    const double one = luminance(first);
    const double other = luminance(second);
    // Gives a ratio from 1 to 21. For example, white (1.0) against black (0.0) gives 1.05 / 0.05 =
    // 21.
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

// The glyph drawn on a panel of the given colour, while the program has the given palette.
QImage onPanel(const QColor &panel, const QPalette &programPalette, int side)
{
    // The program palette is global, so it is saved here and restored after painting to keep other
    // tests unaffected.
    const QPalette saved = QGuiApplication::palette();
    QGuiApplication::setPalette(programPalette);
    QImage image(side, side, QImage::Format_ARGB32);
    // The panel colour is filled first, so any part the glyph leaves transparent shows the panel.
    image.fill(panel);
    QPainter painter(&image);
    TrayGlyph::icon().paint(&painter, image.rect());
    painter.end();
    QGuiApplication::setPalette(saved);
    return image;
}

TEST(TrayGlyphTest, ReadsOnLightAndDarkPanelsWhateverTheProgramsAppearance)
{
    // The glyph's own ink on its tile must reach at least 7:1, the WCAG enhanced level.
    EXPECT_GE(contrast(TrayGlyph::ink, TrayGlyph::tile), 7.0);
    QPalette dark(QColor(0x1E, 0x1E, 0x1E));
    dark.setColor(QPalette::WindowText, QColor(0xEC, 0xEE, 0xE8));
    QPalette light(QColor(0xF4, 0xF4, 0xF2));
    light.setColor(QPalette::WindowText, QColor(0x1A, 0x1A, 0x1A));
    for (const int side : {16, 22, 24, 32, 64}) {
        // The panels of the report: light ones and dark ones.
        for (const QColor &panel : {QColor(0xDC, 0xDA, 0xD5), QColor(Qt::white),
                                    QColor(0x2B, 0x2B, 0x2B), QColor(Qt::black)}) {
            SCOPED_TRACE(side);
            SCOPED_TRACE(panel.name().toStdString());
            const QImage drawn = onPanel(panel, dark, side);
            // Drawing under the dark and the light palette must give identical pixels, so the
            // glyph keeps its own colours.
            EXPECT_EQ(drawn, onPanel(panel, light, side)) << "follows the program's palette";
            // What shows between the glyph's strokes is what the eye reads it against.
            QRect strokes;
            // Only pixels that match the ink exactly count as strokes. Antialiased edges are left
            // out of both the bounding box and the inked count.
            int inked = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    if (drawn.pixelColor(x, y) == TrayGlyph::ink) {
                        strokes |= QRect(x, y, 1, 1);
                        ++inked;
                    }
            // Takes every non-ink pixel inside the strokes' bounding box; these are what the eye
            // reads the glyph against.
            std::vector<double> around;
            for (int y = strokes.top(); y <= strokes.bottom(); ++y)
                for (int x = strokes.left(); x <= strokes.right(); ++x)
                    if (drawn.pixelColor(x, y) != TrayGlyph::ink)
                        around.push_back(luminance(drawn.pixelColor(x, y)));
            ASSERT_FALSE(around.empty());
            // The median luminance serves as the background, so a few blended edge pixels cannot
            // decide the result.
            std::nth_element(around.begin(), around.begin() + around.size() / 2, around.end());
            const double background = around[around.size() / 2];
            // 4.5:1 is the WCAG minimum for normal text.
            EXPECT_GE((luminance(TrayGlyph::ink) + 0.05) / (background + 0.05), 4.5);
            // At least a twentieth of the area must be inked; at 16 pixels that is 256 / 20 = 12
            // pixels.
            EXPECT_GT(inked, side * side / 20) << "too little of the glyph shows";
        }
    }
}

} // namespace
} // namespace tallyro::shell
