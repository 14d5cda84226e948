#include "ui/locations/DialogFolderChooser.h"

#include "ScopedEnvironmentVariable.h"
#include "ShownFileDialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tallyro::ui {
namespace {

using testing::ShownFileDialog;

// A home folder with two folders in it, and a folder outside it. They are made once, before
// any dialog reads their parent: a folder made while the dialog's reading of its parent is
// under way can drop out of what the dialog lists.
const QTemporaryDir &folders()
{
    static const QTemporaryDir root;
    static const bool made = [] {
        const QDir top(root.path());
        return top.mkpath(QStringLiteral("home/Documents"))
               && top.mkpath(QStringLiteral("home/Music"))
               && top.mkpath(QStringLiteral("Projects"));
    }();
    EXPECT_TRUE(made);
    return root;
}

class DialogFolderChooserTest : public ::testing::Test {
protected:
    // Opens the chooser, lets `act` answer it, and returns what it chose.
    std::optional<std::string> choose(const std::function<void(ShownFileDialog &)> &act)
    {
        ShownFileDialog::whenShown(act);
        const std::optional<QString> chosen = m_chooser.chooseDirectory(
            nullptr, QStringLiteral("Choose"), QStringLiteral("Choose a folder to track."));
        if (!chosen)
            return std::nullopt;
        return chosen->toStdString();
    }

    const QString m_home = folders().filePath(QStringLiteral("home"));
    const QString m_outside = folders().filePath(QStringLiteral("Projects"));
    const fixtures::ScopedEnvironmentVariable m_homeVariable{"HOME", QFile::encodeName(m_home)};
    DialogFolderChooser m_chooser;
};

// However the last folder was chosen, the next opening shows the home folder with nothing
// selected and nothing in the field, and chooses the home folder it shows.
TEST_F(DialogFolderChooserTest, OpensAgainAtHomeAndChoosesWhatItShows)
{
    struct Case {
        const char *lastChoice;
        std::function<void(ShownFileDialog &)> act;
        QString chosen;
    };
    const std::vector<Case> cases{
        {"a folder picked in the list",
         [](ShownFileDialog &shown) { shown.pick(QStringLiteral("Music")); },
         m_home + QStringLiteral("/Music")},
        {"a name typed", [](ShownFileDialog &shown) { shown.type(QStringLiteral("Documents")); },
         m_home + QStringLiteral("/Documents")},
        {"a path typed", [this](ShownFileDialog &shown) { shown.type(m_outside); }, m_outside},
        {"a path set through accessibility",
         [this](ShownFileDialog &shown) { shown.setThroughAccessibility(m_outside); },
         m_outside},
    };
    for (const Case &chosenBefore : cases) {
        SCOPED_TRACE(chosenBefore.lastChoice);
        EXPECT_EQ(choose([&](ShownFileDialog &shown) {
                      chosenBefore.act(shown);
                      shown.accept();
                  }),
                  chosenBefore.chosen.toStdString());
        EXPECT_EQ(choose([&](ShownFileDialog &shown) {
                      EXPECT_EQ(shown.folder(), m_home.toStdString());
                      EXPECT_EQ(shown.fieldText(), "");
                      EXPECT_EQ(shown.selectedNames(), std::vector<std::string>());
                      shown.pressEnter();
                  }),
                  m_home.toStdString());
    }
}

// A path put into the field through accessibility stays there as it was put, and is the
// folder chosen, whatever was picked in the list before.
TEST_F(DialogFolderChooserTest, ChoosesThePathSetThroughAccessibility)
{
    struct Case {
        const char *before;
        QString picked;
        QString set;
        QString chosen;
    };
    const std::vector<Case> cases{
        {"nothing picked", {}, m_outside, m_outside},
        {"a folder picked", QStringLiteral("Music"), m_outside, m_outside},
        {"a folder picked, then another one named", QStringLiteral("Music"),
         QStringLiteral("Documents"), m_home + QStringLiteral("/Documents")},
    };
    for (const Case &setting : cases) {
        SCOPED_TRACE(setting.before);
        EXPECT_EQ(choose([&](ShownFileDialog &shown) {
                      if (!setting.picked.isEmpty())
                          shown.pick(setting.picked);
                      shown.setThroughAccessibility(setting.set);
                      EXPECT_EQ(shown.fieldText(), setting.set.toStdString());
                      shown.accept();
                  }),
                  setting.chosen.toStdString());
    }
}

// Choosing a folder to track never makes one: no command of the chooser does, and it still
// chooses the folder picked.
TEST_F(DialogFolderChooserTest, OffersNoCommandThatMakesAFolder)
{
    std::vector<std::string> offered;
    EXPECT_EQ(choose([&](ShownFileDialog &shown) {
                  offered = shown.offeredCommands();
                  shown.pick(QStringLiteral("Music"));
                  shown.accept();
              }),
              (m_home + QStringLiteral("/Music")).toStdString());
    EXPECT_FALSE(offered.empty());
    for (const std::string &command : offered)
        EXPECT_EQ(command.find("New Folder"), std::string::npos) << command;
}

} // namespace
} // namespace tallyro::ui
