// The keyboard on Drives & folders once a folder chooser opened from it is answered by keys.
#include "LocationsFixture.h"

#include "ScopedEnvironmentVariable.h"
#include "ShownFileDialog.h"

#include "ui/foundation/FocusKeeper.h"
#include "ui/locations/DialogFolderChooser.h"
#include "ui/locations/LocationsPage.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallyro::ui {
namespace {

using testing::ShownFileDialog;

class ChooserKeyboardTest : public LocationsFixture {
protected:
    void SetUp() override
    {
        LocationsFixture::SetUp();
        FocusKeeper::install(); // as the application does at start
    }

    std::unique_ptr<LocationsPage> showPage(app::AppModel &model)
    {
        auto page = std::make_unique<LocationsPage>(model, m_dialogChooser);
        page->resize(1200, 900);
        page->show();
        page->activateWindow();
        EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == page.get(); }));
        return page;
    }

    // The control that reports itself focused through accessibility, by its accessible name,
    // as assistive tools read it.
    static std::string keyboardOn()
    {
        QWidget *control = QApplication::focusWidget();
        QAccessibleInterface *accessible =
            control ? QAccessible::queryAccessibleInterface(control) : nullptr;
        if (!accessible || !accessible->state().focused)
            return "(nothing)";
        return accessible->text(QAccessible::Name).toStdString();
    }

    static void press(Qt::Key key)
    {
        QWidget *target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no control has the keyboard";
        QTest::keyClick(target, key);
    }

    static QWidget *actionsOf(const QWidget &page, const history::LocationID &id)
    {
        auto *group = page.findChild<QWidget *>(QStringLiteral("location-") + id.rawValue);
        return group ? group->findChild<QWidget *>(QStringLiteral("locationActions")) : nullptr;
    }

    // How the folder's path is typed into the chooser.
    enum class Typing { plain, withCompletionsShown };

    // Opens the chooser from the control with the keyboard by `keys`, the last of which
    // opens it, and answers it by
    // typing the folder's path and Enter. Meanwhile a drive comes and goes, which rebuilds
    // the page's rows, as a check or a reload may. Whether the chooser took the folder.
    bool chooseByKeys(const QWidget &page, const std::vector<Qt::Key> &keys,
                      const QString &folder, Typing typing)
    {
        for (std::size_t index = 0; index + 1 < keys.size(); ++index)
            press(keys[index]);
        auto taken = std::make_shared<std::optional<bool>>();
        ShownFileDialog::whenShown([&, folder, taken](ShownFileDialog &shown) {
            const QPointer<QWidget> row = page.findChild<QWidget *>(QStringLiteral("locationRow"));
            emit m_events->unmounted();
            EXPECT_TRUE(waitFor([&] { return !row; })) << "the rows were not rebuilt";
            if (typing == Typing::withCompletionsShown)
                shown.typeTillCompletionsShow(folder);
            else
                shown.type(folder);
            shown.pressEnter();
            *taken = !shown.isShown();
        }, [taken] { *taken = false; });
        press(keys.back());
        return waitFor([&] { return taken->has_value(); }) && **taken;
    }

    const fixtures::ScopedEnvironmentVariable m_home{"HOME", QFile::encodeName(m_folder.path())};
    DialogFolderChooser m_dialogChooser;
};

// Add Folder… and Choose Folder Again… answered by keys leave the keyboard on the control
// that opened the chooser, as after a refusal: Add Folder…, and the actions button of the
// location chosen again, as its rebuilt row shows it. So they do when Enter is pressed while
// the path's completions show, and the list of them takes the key.
TEST_F(ChooserKeyboardTest, TheKeyboardIsBackOnTheOpenerOnceAChoiceIsTaken)
{
    for (const Typing typing : {Typing::plain, Typing::withCompletionsShown}) {
        const QString suffix = typing == Typing::plain ? QString() : QStringLiteral(" shown");
        SCOPED_TRACE(typing == Typing::plain ? "typed" : "typed with its completions shown");
        ASSERT_TRUE(QDir(dataDirectory()).removeRecursively());
        // Music was renamed: it is chosen again at its new name.
        history::LocationRecord music = existingFolder(QStringLiteral("Music") + suffix);
        music.status = history::LocationStatus::needsAccess;
        const QString renamed = music.path + QStringLiteral(" 2025");
        ASSERT_TRUE(QDir().rename(music.path, renamed));
        std::unique_ptr<app::AppModel> model = openModel({music}, true);
        ASSERT_TRUE(waitFor([&] { return model->history().locations.size() == 1; }));
        std::unique_ptr<LocationsPage> page = showPage(*model);
        const auto activeLocations = [&] {
            return std::ranges::count(model->records(), history::LocationStatus::active,
                                      &history::LocationRecord::status);
        };

        struct Case {
            const char *opener;
            std::function<QWidget *()> control;
            // After Space on the control: Show in File Manager, then Choose Folder Again….
            std::vector<Qt::Key> keys;
            QString folder;
        };
        const std::vector<Case> cases{
            {"Add Folder\u2026",
             [&] { return page->findChild<QWidget *>(QStringLiteral("addFolder")); },
             {Qt::Key_Space},
             makeFolder(QStringLiteral("Photos") + suffix)},
            {"Actions for Music",
             [&] { return actionsOf(*page, music.id); },
             {Qt::Key_Space, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
             renamed},
        };
        for (const Case &test : cases) {
            SCOPED_TRACE(test.opener);
            const auto active = activeLocations();
            ASSERT_TRUE(test.control());
            test.control()->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(chooseByKeys(*page, test.keys, test.folder, typing))
                << "the chooser took no folder";
            ASSERT_TRUE(waitFor([&] { return activeLocations() == active + 1; }));
            EXPECT_TRUE(waitFor([&] {
                return QApplication::focusWidget() == test.control()
                       && keyboardOn().starts_with(test.opener);
            })) << keyboardOn();
        }
    }
}

} // namespace
} // namespace tallyro::ui
