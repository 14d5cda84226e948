/*
 * Checks the scope menu items built from a history snapshot and the picker that shows them. The
 * items are All locations, a divider, then the checked locations in snapshot order, with stopped
 * ones marked as no longer checked after a second divider. Twin names stay separate items with
 * their own IDs, and control characters are replaced by visible symbols. The picker must write a
 * chosen item's scope to the model and follow scope changes made on the model. It must also take
 * the appearance of a window it is moved into after creation.
 */
#include "FrameModelFixture.h"

#include "ui/foundation/ThemeColor.h"
#include "ui/frame/ScopeMenu.h"
#include "ui/frame/ScopePicker.h"

#include <gtest/gtest.h>

namespace tallyro::ui {
namespace {

using history::LocationScope;

// Builds a tracked location. A stopped one gets a tracking end day, and with it the menu places
// the location after the second divider with the no-longer-checked suffix.
history::TrackedLocation location(const QString &id, const QString &name, bool stopped)
{
    history::TrackedLocation location;
    location.id = history::LocationID{id};
    location.name = name;
    if (stopped)
        location.trackingEnd = history::LocalDay{2026, 3, 1};
    return location;
}

TEST(ScopeMenuTest, WithoutLocationsOnlyAllAndOneDivider)
{
    EXPECT_EQ(scopeMenuItems({}),
              (std::vector<ScopeMenuItem>{{"All locations", LocationScope::all()},
                                          ScopeMenuItem::divider()}));
}

TEST(ScopeMenuTest, StoppedLocationsFollowASecondDividerAndTwinNamesStayApart)
{
    history::HistorySnapshot snapshot;
    snapshot.locations = {location("a", "Photos", false), location("b", "Old disk", true),
                          location("c", "Photos", false)};
    EXPECT_EQ(scopeMenuItems(snapshot),
              (std::vector<ScopeMenuItem>{
                  {"All locations", LocationScope::all()},
                  ScopeMenuItem::divider(),
                  {"Photos", LocationScope::location(history::LocationID{"a"})},
                  {"Photos", LocationScope::location(history::LocationID{"c"})},
                  ScopeMenuItem::divider(),
                  {"Old disk (no longer checked)",
                   LocationScope::location(history::LocationID{"b"})},
              }));
}

TEST(ScopeMenuTest, NamesWithControlCharactersStayOnOneLine)
{
    history::HistorySnapshot snapshot;
    snapshot.locations = {location("a", "Two\nlines", false), location("b", "Old\tdisk", true)};
    EXPECT_EQ(scopeMenuItems(snapshot),
              (std::vector<ScopeMenuItem>{
                  {"All locations", LocationScope::all()},
                  ScopeMenuItem::divider(),
                  {"Two\u2424lines", LocationScope::location(history::LocationID{"a"})},
                  ScopeMenuItem::divider(),
                  {"Old\u2409disk (no longer checked)",
                   LocationScope::location(history::LocationID{"b"})},
              }));
}

TEST_F(FrameModelFixture, PickingAnItemSetsTheModelsScopeAndTheModelsScopeIsShown)
{
    auto model = exampleModel();
    history::HistorySnapshot snapshot = model->history();
    snapshot.locations.push_back(location("stopped", "Old disk", true));
    model->setHistory(snapshot);

    ScopePicker picker(*model);
    ASSERT_EQ(picker.count(), static_cast<int>(picker.items().size()));
    const int stopped = picker.count() - 1;
    EXPECT_EQ(picker.itemText(stopped), "Old disk (no longer checked)");
    // The index is set and the activated signal emitted together, as a user's choice would, before
    // the model's scope is read.
    picker.setCurrentIndex(stopped);
    emit picker.activated(stopped);
    EXPECT_EQ(model->scope(), LocationScope::location(history::LocationID{"stopped"}));

    model->setScope(LocationScope::all());
    EXPECT_EQ(picker.currentIndex(), 0);
    EXPECT_EQ(picker.currentText(), "All locations");
}

// A picker measures its items, and so is polished, before a page takes it.
TEST_F(FrameModelFixture, APickerMadeBeforeItsWindowTakesTheWindowsAppearance)
{
    auto model = exampleModel();
    auto *picker = new ScopePicker(*model);
    QWidget window;
    applyEnvironment(&window, {ColorScheme::dark, false, 1.25});
    picker->setParent(&window);
    window.show();
    EXPECT_EQ(picker->environment().colorScheme, ColorScheme::dark);
    EXPECT_EQ(picker->palette().color(QPalette::Button),
              ThemeColor::surfaceRaised().resolve(picker->environment()));
}

} // namespace
} // namespace tallyro::ui
