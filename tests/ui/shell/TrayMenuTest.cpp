#include "ShellWindowsFixture.h"

#include "app/MiniWindowController.h"
#include "history/ByteFormat.h"
#include "ui/shell/TrayGlyph.h"
#include "ui/shell/TrayItem.h"
#include "ui/shell/TrayMenuContent.h"

#include <QAction>
#include <QImage>
#include <QSystemTrayIcon>

namespace tallyro::shell {
namespace {

using State = TrayMenuContent::State;

// One line per row: "-" for a separator, "·" before information, "+" or "x" before an
// enabled or disabled command.
QStringList rowsOf(const TrayMenuContent &content)
{
    QStringList rows;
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
    for (const QAction *action : menu.actions()) {
        if (action->isSeparator())
            rows << QStringLiteral("-");
        else
            rows << (action->isEnabled() ? QStringLiteral("+ ") : QStringLiteral("x "))
                    + action->text();
    }
    return rows;
}

history::DayState recorded(std::int64_t added, std::int64_t freed)
{
    return history::DayState::recorded({added, freed, 1}, false);
}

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
    const app::CheckActivity estimating{QStringLiteral("Documents"), 0, 0, 0, true};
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
    for (const Case &testCase : cases)
        EXPECT_EQ(rowsOf(TrayMenuContent::make(testCase.state)), testCase.rows)
            << testCase.name;
}

TEST(TrayMenuContentTest, ToolTipCarriesTodaysNet)
{
    const TrayMenuContent freed =
        TrayMenuContent::make(State{.ownToday = recorded(2'000'000, 5'000'000)});
    EXPECT_EQ(freed.toolTip, QStringLiteral("Tallyro, today \u22123.0 MB"));
    EXPECT_EQ(freed.accessibleName, QStringLiteral("Tallyro, today ")
                                        + history::signedChangePhrase(-3'000'000));
    const TrayMenuContent none =
        TrayMenuContent::make(State{.ownToday = history::DayState::noCheck()});
    EXPECT_EQ(none.toolTip, QStringLiteral("Tallyro"));
    EXPECT_EQ(none.accessibleName, QStringLiteral("Tallyro"));
}

class TrayItemTest : public ShellWindowsFixture {
protected:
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
    EXPECT_EQ(rowsOf(tray.menu()).mid(0, 2),
              (QStringList{QStringLiteral("-"), QStringLiteral("+ Open Tallyro")}));

    // The user's own today shows even while example history fills the pages.
    model->setOwnToday(recorded(2'000'000, 5'000'000));
    EXPECT_EQ(rowsOf(tray.menu()).mid(0, 2),
              (QStringList{QStringLiteral("x Today: \u22123.0 MB"),
                           QStringLiteral("x Added 2.0 MB · Freed 5.0 MB")}));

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
    action(tray, QStringLiteral("Close Mini Window"))->trigger();
    EXPECT_FALSE(model->miniWindow().panel()->isVisible());
}

TEST_F(TrayItemTest, IconOnlyWithTheSettingAndATray)
{
    auto model = exampleModel();
    TrayItem tray(*model, {});
    EXPECT_EQ(tray.icon() != nullptr, QSystemTrayIcon::isSystemTrayAvailable());
    model->setShowsMenuBarItem(false);
    EXPECT_EQ(tray.icon(), nullptr);
    model->setShowsMenuBarItem(true);
    EXPECT_EQ(tray.icon() != nullptr, QSystemTrayIcon::isSystemTrayAvailable());
}

TEST(TrayGlyphTest, DrawnInOneColourAtAnySize)
{
    for (const int side : {16, 22, 64}) {
        const QImage image = TrayGlyph::icon(QColor(0x12, 0x34, 0x56))
                                 .pixmap(QSize(side, side))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(side, side));
        int opaque = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() < 255)
                    continue;
                ++opaque;
                EXPECT_EQ(pixel.rgb(), QColor(0x12, 0x34, 0x56).rgb());
            }
        EXPECT_GT(opaque, side * side / 8) << side;
    }
}

} // namespace
} // namespace tallyro::shell
