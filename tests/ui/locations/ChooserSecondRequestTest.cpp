// The one folder chooser asked for again while it shows, as assistive tools and voice control
// can ask while a modal dialog shows.
#include "LocationsFixture.h"

#include "ScopedEnvironmentVariable.h"
#include "ShownFileDialog.h"

#include "ui/locations/DialogFolderChooser.h"
#include "ui/locations/LocationAdder.h"
#include "ui/locations/LocationMenu.h"
#include "ui/locations/LocationsPage.h"

#include <QAbstractButton>

#include <functional>
#include <string>
#include <vector>

namespace tallyro::ui {
namespace {

using testing::ShownFileDialog;

class ChooserSecondRequestTest : public LocationsFixture {
protected:
    // A location whose folder was renamed: it needs to be chosen again at the new name.
    history::LocationRecord moved(const QString &name)
    {
        history::LocationRecord record = existingFolder(name);
        record.status = history::LocationStatus::needsAccess;
        EXPECT_TRUE(QDir().rename(record.path, renamedPath(name)));
        return record;
    }

    QString renamedPath(const QString &name) const
    {
        return m_folder.filePath(name + QStringLiteral(" 2025"));
    }

    static LocationMenu *menuOf(const QWidget &page, const history::LocationID &id)
    {
        auto *group = page.findChild<QWidget *>(QStringLiteral("location-") + id.rawValue);
        return group ? group->findChild<LocationMenu *>() : nullptr;
    }

    const fixtures::ScopedEnvironmentVariable m_home{"HOME", QFile::encodeName(m_folder.path())};
    DialogFolderChooser m_dialogChooser;
};

// While the chooser shows for Choose Folder Again… of A, a second request (C's, or Add
// Folder…) changes nothing of it: it still asks for A, and the folder chosen goes to A alone.
TEST_F(ChooserSecondRequestTest, AFolderChosenGoesToTheRequestThatOpenedTheChooser)
{
    const history::LocationRecord first = moved(QStringLiteral("Alpha"));
    const history::LocationRecord other = moved(QStringLiteral("Gamma"));
    std::unique_ptr<app::AppModel> model = openModel({first, other}, true);
    ASSERT_TRUE(waitFor([&] { return model->history().locations.size() == 2; }));
    LocationsPage page(*model, m_dialogChooser);
    page.resize(1200, 900);
    page.show();
    const auto recordOf = [&](const history::LocationID &id) {
        return *std::ranges::find(model->records(), id, &history::LocationRecord::id);
    };

    struct Case {
        const char *secondRequest;
        std::function<void()> ask;
        // A folder of its own for A in each case.
        QString chosen;
    };
    const std::vector<Case> cases{
        {"Choose Folder Again\u2026 of another location",
         [&] {
             menuOf(page, other.id)->chooseAgainAction()->trigger();
             // The menu hands it on once it has done with the key or click.
             QCoreApplication::sendPostedEvents();
         },
         makeFolder(QStringLiteral("Alpha again"))},
        {"Add Folder\u2026",
         [&] { page.findChild<QAbstractButton *>(QStringLiteral("addFolder"))->click(); },
         makeFolder(QStringLiteral("Alpha added"))},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.secondRequest);
        ASSERT_TRUE(waitFor([&] { return menuOf(page, other.id); }));
        ShownFileDialog::whenShown([&](ShownFileDialog &shown) {
            const std::string asked = shown.title();
            EXPECT_NE(asked.find("Alpha"), std::string::npos) << asked;
            test.ask();
            EXPECT_EQ(shown.title(), asked);
            shown.type(test.chosen);
            shown.accept();
        });
        await(page.adder().chooseFolderAgainTask(first));
        EXPECT_EQ(recordOf(first.id).path, test.chosen);
        EXPECT_EQ(recordOf(other.id).path, other.path);
        EXPECT_EQ(recordOf(other.id).status, history::LocationStatus::needsAccess);
        EXPECT_EQ(model->records().size(), 2u);
    }
}

} // namespace
} // namespace tallyro::ui
