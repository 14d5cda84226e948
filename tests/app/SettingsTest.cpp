/*
 * Checks how AppModel reads and writes its settings through a user-defaults store, how
 * LaunchOptions combines the settings file, launch arguments and environment, and how
 * CheckActivity words its status line. Most tests use MemoryUserDefaults, whose values map is
 * filled before the model is built and inspected afterwards. Two tests instead read an INI file
 * through SettingsUserDefaults, so values held as text are covered too.
 */
#include "app/AppModel.h"
#include "app/LaunchOptions.h"
#include "platform/DataFolder.h"
#include "platform/MemoryUserDefaults.h"
#include "platform/SettingsUserDefaults.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace tallyro::app {
namespace {

using platform::MemoryUserDefaults;

// A stored check interval and the minutes the model should read from it; an invalid QVariant means
// the key is absent.
struct IntervalCase {
    QVariant stored;
    int expected;
};

TEST(SettingsTest, CheckIntervalReadsOnlyTheOfferedChoices)
{
    // 15, 30 and 60 are read as stored, and the text "30" counts as 30. A missing key, 10, zero, a
    // negative number, other text and a Boolean all read as the default 5.
    const std::vector<IntervalCase> cases{
        {QVariant(), 5},         {QVariant(60), 60},   {QVariant(15), 15},
        {QVariant(10), 5},       {QVariant(0), 5},     {QVariant(-15), 5},
        {QVariant("30"), 30},    {QVariant("ten"), 5}, {QVariant(true), 5},
    };
    for (const IntervalCase &test : cases) {
        MemoryUserDefaults defaults;
        // Only valid QVariants are stored, so the first case leaves the key missing.
        if (test.stored.isValid())
            defaults.values["checkInterval"] = test.stored;
        AppModel model(nullptr, defaults);
        EXPECT_EQ(model.checkInterval(), test.expected) << test.stored.toString().toStdString();
    }
}

TEST(SettingsTest, MissingOrMistypedValuesReadAsTheirDefaults)
{
    MemoryUserDefaults defaults;
    defaults.values["appearance"] = "Light";
    defaults.values["textSize"] = 2;
    defaults.values["showsMenuBarItem"] = "hello";
    defaults.values["checksPaused"] = "maybe";
    // Each value here has the wrong type or spelling, so each setting reads its default.
    AppModel model(nullptr, defaults);
    EXPECT_EQ(model.appearance(), AppearanceMode::dark);
    EXPECT_EQ(model.textSize(), ui::TextSize::standard);
    EXPECT_TRUE(model.showsMenuBarItem());
    EXPECT_FALSE(model.checksPaused());
    EXPECT_FALSE(model.miniWindowKeepsOnTop());
    EXPECT_FALSE(model.opensQuietlyAtLogin());
    EXPECT_FALSE(model.showsEstimates());
    EXPECT_EQ(defaults.values.size(), 4U) << "reading writes nothing";

    // An empty appearance still reads as dark, while a real false and a known size name are taken
    // as given.
    defaults.values["appearance"] = "";
    defaults.values["showsMenuBarItem"] = false;
    defaults.values["textSize"] = "extraLarge";
    AppModel second(nullptr, defaults);
    EXPECT_EQ(second.appearance(), AppearanceMode::dark);
    EXPECT_FALSE(second.showsMenuBarItem());
    EXPECT_EQ(second.textSize(), ui::TextSize::extraLarge);
}

TEST(SettingsTest, WritesFollowTheirRules)
{
    MemoryUserDefaults defaults;
    AppModel model(nullptr, defaults);
    int appearanceApplied = 0;
    model.setAppearanceApplier([&](AppearanceMode) { ++appearanceApplied; });

    // Equal values: some keys are written anyway, the ones with reactions are not.
    model.setAppearance(AppearanceMode::dark);
    model.setShowsMenuBarItem(true);
    model.setChecksPaused(false);
    model.setCheckInterval(5);
    model.setShowsEstimates(false);
    // The applier runs once, though dark was already the value.
    EXPECT_EQ(appearanceApplied, 1);
    EXPECT_EQ(defaults.values.count("appearance"), 1U);
    EXPECT_EQ(defaults.values.count("showsMenuBarItem"), 1U);
    EXPECT_EQ(defaults.values.count("checksPaused"), 0U);
    EXPECT_EQ(defaults.values.count("checkInterval"), 0U);
    EXPECT_EQ(defaults.values.count("showsEstimates"), 0U);

    // An interval the settings don't offer would check back-to-back when zero or negative.
    for (int minutes : {0, -1, 7}) {
        // Setting 30 first makes each refused value a real change; it then falls back to 5, and 5
        // is what gets stored.
        model.setCheckInterval(30);
        model.setCheckInterval(minutes);
        EXPECT_EQ(model.checkInterval(), 5);
        EXPECT_EQ(defaults.integer("checkInterval"), 5);
    }
}

TEST(SettingsTest, SettingsFileValuesAreReadFromTheirText)
{
    // A settings file keeps every value as text; this one was written by hand.
    QTemporaryDir folder;
    const QString file = folder.filePath("Tallyro.conf");
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // TRUE in capitals reads as true, but "on" does not; the number and the size name are parsed
    // from their text.
    text.write("[General]\nshowsMenuBarItem=false\nchecksPaused=TRUE\ncheckInterval=15\n"
               "textSize=large\nshowsEstimates=on\n");
    text.close();

    platform::SettingsUserDefaults defaults(
        std::make_unique<QSettings>(file, QSettings::IniFormat), {});
    AppModel model(nullptr, defaults);
    EXPECT_FALSE(model.showsMenuBarItem());
    EXPECT_TRUE(model.checksPaused());
    EXPECT_EQ(model.checkInterval(), 15);
    EXPECT_EQ(model.textSize(), ui::TextSize::large);
    EXPECT_FALSE(model.showsEstimates()) << "\"on\" is not a Boolean";

    // Writes go back through the same defaults and read back as typed values.
    model.setCheckInterval(60);
    model.setShowsMenuBarItem(true);
    EXPECT_EQ(defaults.integer("checkInterval"), 60);
    EXPECT_EQ(defaults.boolean("showsMenuBarItem"), true);
}

TEST(SettingsTest, LaunchArgumentsOverrideTheFileAndTheEnvironmentOverridesBoth)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("Tallyro.conf");
    QSettings(file, QSettings::IniFormat).setValue("TallyroDataDirectory", "/from/file");
    const QStringList arguments{"tallyro", "-TallyroDataDirectory", "/tmp/elsewhere",
                                "-TallyroExample", "YES"};
    platform::SettingsUserDefaults defaults(
        std::make_unique<QSettings>(file, QSettings::IniFormat), arguments);

    const LaunchOptions options = LaunchOptions::read(QProcessEnvironment(), defaults);
    EXPECT_EQ(options.dataDirectory, "/tmp/elsewhere");
    EXPECT_TRUE(options.startInExample);
    EXPECT_TRUE(options.trackingEnabled);

    // --login-launch is a lone switch; the key and value pairs after it are still read in pairs.
    const QStringList afterSwitch{"tallyro", "--login-launch", "-TallyroDataDirectory",
                                  "/tmp/elsewhere"};
    platform::SettingsUserDefaults switched(
        std::make_unique<QSettings>(file, QSettings::IniFormat), afterSwitch);
    EXPECT_EQ(LaunchOptions::read(QProcessEnvironment(), switched).dataDirectory,
              "/tmp/elsewhere")
        << "a switch before the pairs must not swallow a key";

    MemoryUserDefaults plain;
    // An empty data folder reads as the default folder. The test-host variable, present even when
    // empty, turns on the example despite TallyroExample=NO and turns tracking off.
    plain.values["TallyroDataDirectory"] = "";
    plain.values["TallyroExample"] = "NO";
    QProcessEnvironment testHost;
    testHost.insert("XCTestConfigurationFilePath", "");
    const LaunchOptions hosted = LaunchOptions::read(testHost, plain);
    EXPECT_EQ(hosted.dataDirectory, platform::defaultDataFolder());
    EXPECT_TRUE(hosted.startInExample);
    EXPECT_FALSE(hosted.trackingEnabled);
}

TEST(SettingsTest, TheDataFolderSettingIsReadAsACleanAbsolutePath)
{
    const QDir working = QDir::current();
    // Relative paths resolve against the current folder, dot segments and doubled or trailing
    // slashes are dropped, and none of these paths is refused.
    const struct {
        QString given;
        QString expected;
    } cases[] = {
        {"data", working.filePath("data")},
        {"./notes/../data/", working.filePath("data")},
        {"/tmp//elsewhere/", "/tmp/elsewhere"},
    };
    for (const auto &[given, expected] : cases) {
        MemoryUserDefaults defaults;
        defaults.values[LaunchOptions::dataDirectoryKey] = given;
        const LaunchOptions options = LaunchOptions::read(QProcessEnvironment(), defaults);
        EXPECT_EQ(options.dataDirectory, expected) << given.toStdString();
        EXPECT_TRUE(options.dataDirectoryRefusal.isEmpty());
    }
}

TEST(SettingsTest, StatusTextCountsFilesWithGrouping)
{
    // Counts are grouped by the given locale, so 1234 shows as 1,234; one file is still written as
    // "1 files".
    EXPECT_EQ(CheckActivity({"Documents", 1234}).statusText(QLocale("en_US")),
              QString::fromUtf8("Checking your files\u2026 Documents \u00B7 1,234 files"));
    EXPECT_EQ(CheckActivity({"Documents", 1}).statusText(QLocale("en_US")),
              QString::fromUtf8("Checking your files\u2026 Documents \u00B7 1 files"));
    // With the fifth field set to true, the estimating sentence is used, and it shows no count.
    EXPECT_EQ(CheckActivity({"Documents", 0, 0, 0, true}).statusText(),
              QString::fromUtf8("Estimating earlier history from file dates\u2026 Documents"));
    // A folder's name may hold a newline; the status line stays one line.
    EXPECT_EQ(CheckActivity({"Two\nlines", 2}).statusText(QLocale("en_US")),
              QString::fromUtf8("Checking your files\u2026 Two\u2424lines \u00B7 2 files"));
}

} // namespace
} // namespace tallyro::app
