// How Qt's bridge to the accessibility bus follows the desktop's word on assistive technology:
// a reader started after the program, one that stopped, and a word that came before the bridge
// could be switched.
#include "ui/accessibility/AtSpiBridgeSwitch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tallyro::ui;

namespace {

// Stands for Qt's bridge and the desktop's status: notes each switch and each read, and tells
// the switch of every change of the bridge, as Qt's activation does.
class Desktop
{
public:
    Desktop()
        : bridgeSwitch({.isOn = [this] { return bridgeOn; },
                        .turn = [this](bool on) { turnedTo.push_back(on); setBridge(on); },
                        .readStatus = [this] { ++reads; }})
    {
    }

    // Qt's own doing: it connects the bridge and builds its answers.
    void setBridge(bool on)
    {
        bridgeOn = on;
        bridgeSwitch.bridgeChanged(on);
    }

    // The desktop's status changes to `flags` and says so; the switch's read is answered.
    void announce(const QVariantMap &flags)
    {
        status = flags;
        bridgeSwitch.statusChanged();
        answerReads();
    }

    void answerReads()
    {
        for (; reads > 0; --reads)
            bridgeSwitch.statusRead(status);
    }

    bool bridgeOn = false;
    std::vector<bool> turnedTo;
    int reads = 0;
    QVariantMap status;
    AtSpiBridgeSwitch bridgeSwitch;
};

const QVariantMap noneRuns{{QStringLiteral("IsEnabled"), false},
                           {QStringLiteral("ScreenReaderEnabled"), false}};
const QVariantMap readerRuns{{QStringLiteral("IsEnabled"), true},
                             {QStringLiteral("ScreenReaderEnabled"), true}};

struct StatusCase {
    std::string name;
    QVariantMap status;
    bool announced;
};

class StatusCases : public testing::TestWithParam<StatusCase> {};

} // namespace

TEST_P(StatusCases, TheBridgeIsOnWhereEitherFlagSaysAssistiveTechnologyRuns)
{
    Desktop desktop;
    desktop.status = GetParam().status;
    desktop.setBridge(true);
    desktop.answerReads();
    EXPECT_EQ(desktop.bridgeOn, GetParam().announced);
}

INSTANTIATE_TEST_SUITE_P(
    AtSpiBridgeSwitch, StatusCases,
    testing::Values(
        StatusCase{"neither", noneRuns, false},
        StatusCase{"both", readerRuns, true},
        StatusCase{"onlyEnabled",
                   {{QStringLiteral("IsEnabled"), true},
                    {QStringLiteral("ScreenReaderEnabled"), false}},
                   true},
        StatusCase{"onlyScreenReader",
                   {{QStringLiteral("IsEnabled"), false},
                    {QStringLiteral("ScreenReaderEnabled"), true}},
                   true},
        StatusCase{"noProperties", {}, false},
        StatusCase{"otherProperties", {{QStringLiteral("Enabled"), true}}, false}),
    [](const testing::TestParamInfo<StatusCase> &info) { return info.param.name; });

TEST(AtSpiBridgeSwitch, AReaderStartedAfterTheProgramTurnsTheBridgeOnAndItsStopTurnsItOff)
{
    Desktop desktop;
    desktop.status = noneRuns;
    desktop.setBridge(true);
    desktop.answerReads();
    ASSERT_FALSE(desktop.bridgeOn);

    desktop.announce(readerRuns);
    EXPECT_TRUE(desktop.bridgeOn);
    desktop.announce(noneRuns);
    EXPECT_FALSE(desktop.bridgeOn);
    EXPECT_EQ(desktop.turnedTo, (std::vector<bool>{false, true, false}));
}

TEST(AtSpiBridgeSwitch, NothingIsReadOrSwitchedBeforeQtsBridgeFirstWentOn)
{
    Desktop desktop;
    desktop.announce(readerRuns);
    desktop.setBridge(false);
    EXPECT_EQ(desktop.reads, 0);
    EXPECT_TRUE(desktop.turnedTo.empty());

    // The word that came meanwhile is read once the bridge can be switched.
    desktop.status = noneRuns;
    desktop.setBridge(true);
    EXPECT_EQ(desktop.reads, 1);
    desktop.answerReads();
    EXPECT_FALSE(desktop.bridgeOn);
}

TEST(AtSpiBridgeSwitch, TheBridgeAgreeingWithTheDesktopIsLeftAlone)
{
    Desktop desktop;
    desktop.status = readerRuns;
    desktop.setBridge(true);
    desktop.answerReads();
    desktop.announce(readerRuns);
    EXPECT_TRUE(desktop.bridgeOn);
    EXPECT_TRUE(desktop.turnedTo.empty());
}

TEST(AtSpiBridgeSwitch, QtTurningTheBridgeOnAgainWhileNoneRunsIsUndone)
{
    Desktop desktop;
    desktop.status = noneRuns;
    desktop.setBridge(true);
    desktop.answerReads();
    desktop.setBridge(true);
    EXPECT_FALSE(desktop.bridgeOn);
    EXPECT_EQ(desktop.turnedTo, (std::vector<bool>{false, false}));
}
