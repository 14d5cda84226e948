/*
 * Checks the plain content objects the settings tabs are built from, with no window: each `make`
 * or text function gets a state or controller, and the resulting texts and flags are compared word
 * for word. The privacy cases build records with `location()` and unreadable-folder lists with
 * `folders()`, then check the access text of each location and the rows and notes. The update
 * texts test takes the available and unconfigured controllers from the fixture, plus a development
 * controller built here. It checks that the daily update check is described in the privacy
 * statements, update footer and about line only when updates are offered. The startup and check
 * tests cover each login item status and the pause, location count and mini window inputs.
 */
#include "ShellWindowsFixture.h"

#include "ui/shell/CheckSettingsContent.h"
#include "ui/shell/PrivacySettingsContent.h"
#include "ui/shell/StartupSettingsContent.h"
#include "ui/shell/UpdateSettingsContent.h"
#include "ui/shell/UpdateTexts.h"

namespace tallyro::shell {
namespace {

using history::LocationStatus;

// The id is the given text, and the name wraps it in bold markup, so a test can tell whether names
// are shown as they stand or are rendered.
history::LocationRecord location(const char *id, LocationStatus status)
{
    history::LocationRecord record;
    record.id = history::LocationID(QString::fromLatin1(id));
    record.name = QStringLiteral("<b>%1</b>").arg(QString::fromLatin1(id));
    record.status = status;
    return record;
}

// The folders are default-constructed; these tests look only at how many there are.
std::vector<history::UnreadableFolder> folders(int count)
{
    return std::vector<history::UnreadableFolder>(count);
}

TEST(PrivacySettingsContentTest, AccessOfEachLocation)
{
    // "gone" has two unreadable folders but is disconnected, so its status text wins over the
    // count. "empty" has an entry with zero folders and still reads as full access, as does
    // "unlisted", which has no entry at all. "locked" also has no entry, so only its status
    // speaks.
    const std::map<history::LocationID, std::vector<history::UnreadableFolder>> unreadable{
        {history::LocationID(QStringLiteral("gone")), folders(2)},
        {history::LocationID(QStringLiteral("one")), folders(1)},
        {history::LocationID(QStringLiteral("three")), folders(3)},
        {history::LocationID(QStringLiteral("empty")), folders(0)},
    };
    // Each case pairs a record with its expected access text; on failure the record's id is
    // streamed so the failing case is named.
    const struct {
        history::LocationRecord record;
        const char *access;
    } cases[] = {
        {location("gone", LocationStatus::disconnected), "Disconnected"},
        {location("locked", LocationStatus::needsAccess), "Needs access"},
        {location("one", LocationStatus::active), "1 folder couldn't be read"},
        {location("three", LocationStatus::checking), "3 folders couldn't be read"},
        {location("empty", LocationStatus::active), "Full access"},
        {location("unlisted", LocationStatus::paused), "Full access"},
    };
    // For example, "one" with one folder gives the singular "1 folder couldn't be read", while
    // "three" gives the plural with its count of 3.
    for (const auto &testCase : cases)
        EXPECT_EQ(PrivacySettingsContent::accessText(testCase.record, unreadable),
                  QString::fromLatin1(testCase.access))
            << testCase.record.id.rawValue.toStdString();
}

TEST(PrivacySettingsContentTest, RowsAndNotes)
{
    // A default State has no records and is not an example, so `make` gives no access rows, the
    // no-locations note and no example note.
    PrivacySettingsContent::State state;
    const PrivacySettingsContent none = PrivacySettingsContent::make(state);
    EXPECT_TRUE(none.access.empty());
    EXPECT_EQ(none.noLocations, QStringLiteral("No locations included yet."));
    EXPECT_FALSE(none.exampleNote);

    // In example mode, one active record gives exactly one row and the example note.
    state.isExample = true;
    state.activeRecords = {location("a", LocationStatus::active)};
    const PrivacySettingsContent example = PrivacySettingsContent::make(state);
    ASSERT_EQ(example.access.size(), 1U);
    // Names are shown as they stand.
    EXPECT_EQ(example.access[0].name, QStringLiteral("<b>a</b>"));
    EXPECT_EQ(example.exampleNote,
              QStringLiteral("Example history \u2014 your files haven't been scanned."));
}

// Needed for `availableUpdates()` and `unconfiguredUpdates()`, which the fixture provides.
class UpdateTextsTest : public ShellWindowsFixture {};

TEST_F(UpdateTextsTest, UpdateChecksAreDescribedOnlyWhenOffered)
{
    // The build has only a version; its empty second field shows as an em dash in the version line
    // checked at the end.
    const BuildInfo build{QStringLiteral("0.1.0"), QString(), QString()};
    const std::unique_ptr<app::UpdateController> available = availableUpdates();
    const std::unique_ptr<app::UpdateController> unconfigured = unconfiguredUpdates();
    // Built directly with false and an empty map; the test treats it as the development build,
    // whose footer says updates are off.
    const app::UpdateController development(false, QVariantMap());

    // This text from `checkStatement` for the available controller must be the middle of the three
    // privacy statements and the second line of the update footer.
    const QString statement =
        QStringLiteral("Once a day, Tallyro asks updates.example.com whether a newer version "
                       "exists. The request names Tallyro and its version, and like any web "
                       "request it shows your IP address to the server. No file names, paths "
                       "or storage history are sent.");
    PrivacySettingsContent::State privacy;
    privacy.updateCheckStatement = UpdateTexts::checkStatement(*available);
    EXPECT_EQ(PrivacySettingsContent::make(privacy).statements,
              (std::vector<QString>{
                  QStringLiteral("Your file names and storage history stay on this computer."),
                  statement,
                  QStringLiteral("Tallyro records file sizes, dates, and paths. It never reads "
                                 "file contents. The history isn't encrypted; it's protected by "
                                 "your user account like your other files.")}));
    EXPECT_EQ(UpdateSettingsContent::make(*available, build).footer,
              (std::vector<QString>{
                  QStringLiteral("An update installs only when you choose it. If a storage "
                                 "check is running, Tallyro restarts after it finishes."),
                  statement}));
    EXPECT_EQ(UpdateTexts::aboutLine(*available),
              QStringLiteral("Once a day, Tallyro checks updates.example.com for a newer "
                             "version. Updates install only when you choose; Settings \u203a "
                             "Updates turns the checks off."));

    // Both controllers without updates must drop the statement. Privacy keeps two statements,
    // neither mentioning the daily check. The update tab gets one footer line, no offer, "Never"
    // as last checked, and no enabled check.
    const app::UpdateController *withoutUpdates[] = {unconfigured.get(), &development};
    for (const app::UpdateController *none : withoutUpdates) {
        privacy.updateCheckStatement = UpdateTexts::checkStatement(*none);
        const std::vector<QString> statements = PrivacySettingsContent::make(privacy).statements;
        EXPECT_EQ(statements.size(), 2U);
        for (const QString &text : statements)
            EXPECT_FALSE(text.contains(QStringLiteral("Once a day")));
        const UpdateSettingsContent updates = UpdateSettingsContent::make(*none, build);
        EXPECT_FALSE(updates.offersUpdates);
        EXPECT_EQ(updates.footer.size(), 1U);
        EXPECT_EQ(updates.lastChecked, QStringLiteral("Never"));
        EXPECT_FALSE(updates.checkEnabled);
        EXPECT_EQ(UpdateTexts::aboutLine(*none),
                  QStringLiteral("Automatic updates aren't available in this build."));
    }
    // The single footer line differs by reason: not set up for the unconfigured controller, off
    // for the development one.
    EXPECT_EQ(UpdateSettingsContent::make(*unconfigured, build).footer[0],
              QStringLiteral("Automatic updates aren't set up in this build."));
    EXPECT_EQ(UpdateSettingsContent::make(development, build).footer[0],
              QStringLiteral("Updates are off in development builds, so they never replace "
                             "themselves."));
    // "0.1.0 (—)" comes from the version followed by the empty second build field, shown as an em
    // dash.
    EXPECT_EQ(UpdateSettingsContent::make(development, build).version,
              QStringLiteral("0.1.0 (\u2014)"));
}

TEST(StartupSettingsContentTest, FooterAndTogglesByStatus)
{
    using app::LoginItemStatus;
    // With an enabled status and no failure text, opening at login is on, the quiet option is
    // enabled and there is no message.
    const StartupSettingsContent enabled =
        StartupSettingsContent::make(LoginItemStatus::enabled(), {});
    EXPECT_TRUE(enabled.opensAtLogin);
    EXPECT_TRUE(enabled.quietEnabled);
    EXPECT_FALSE(enabled.message);

    // When unavailable, the reason becomes the message and both toggles are disabled.
    const StartupSettingsContent unavailable = StartupSettingsContent::make(
        LoginItemStatus::unavailable(QStringLiteral("No autostart here.")), {});
    EXPECT_FALSE(unavailable.opensAtLoginEnabled);
    EXPECT_FALSE(unavailable.quietEnabled);
    EXPECT_EQ(unavailable.message, QStringLiteral("No autostart here."));

    // A failure text passed as the second argument is the message even though the status is
    // enabled.
    const StartupSettingsContent failed = StartupSettingsContent::make(
        LoginItemStatus::enabled(), QStringLiteral("Open at login couldn't be changed. x"));
    EXPECT_EQ(failed.message, QStringLiteral("Open at login couldn't be changed. x"));

    // When disabled, the quiet option is not enabled and there is no message; the explanation and
    // closing note are fixed texts.
    const StartupSettingsContent disabled =
        StartupSettingsContent::make(LoginItemStatus::disabled(), {});
    EXPECT_FALSE(disabled.quietEnabled);
    EXPECT_FALSE(disabled.message);
    EXPECT_EQ(disabled.explanation,
              QStringLiteral("When opened at login without the window, Tallyro stays in the "
                             "tray. Opening Tallyro yourself always shows the window."));
    EXPECT_EQ(disabled.closingNote, QStringLiteral("Closing the window keeps Tallyro running "
                                                   "and checking. Quit (Ctrl+Q) stops all "
                                                   "checks."));
}

TEST(CheckSettingsContentTest, ScheduleByPauseAndLocations)
{
    // With false, 0 and false, checks stay automatic, but the automatic toggle is not enabled. The
    // count reads "0", and the mini window button offers Open.
    const CheckSettingsContent none = CheckSettingsContent::make(false, 0, false);
    EXPECT_FALSE(none.automaticEnabled);
    EXPECT_TRUE(none.checksAutomatically);
    EXPECT_EQ(none.includedLocations, QStringLiteral("0"));
    EXPECT_EQ(none.miniWindowButton, QStringLiteral("Open"));
    EXPECT_EQ(none.miniWindowSpoken, QStringLiteral("Open Mini Window"));
    // `intervals[1]` is the second schedule choice.
    EXPECT_EQ(none.intervals[1].title, QStringLiteral("15 minutes"));
    EXPECT_EQ(none.scheduleFooter,
              QStringLiteral("Tallyro checks when it opens and then on this schedule while "
                             "it's running, including when its window is closed. After your "
                             "computer sleeps, it runs one catch-up check."));

    // With true, 2 and true, checks are not automatic and the interval is disabled. The count
    // reads "2", the mini window button offers Close, and the footer explains that Check Now still
    // runs one check.
    const CheckSettingsContent paused = CheckSettingsContent::make(true, 2, true);
    EXPECT_TRUE(paused.automaticEnabled);
    EXPECT_FALSE(paused.checksAutomatically);
    EXPECT_FALSE(paused.intervalEnabled);
    EXPECT_EQ(paused.includedLocations, QStringLiteral("2"));
    EXPECT_EQ(paused.miniWindowButton, QStringLiteral("Close"));
    EXPECT_EQ(paused.scheduleFooter, QStringLiteral("Checks paused. Check Now (Ctrl+R) still "
                                                    "runs a single check without resuming "
                                                    "them."));
}

} // namespace
} // namespace tallyro::shell
