/*
 * Tests BreadcrumbTrail's two functions against the two-location snapshot. crumbs turns an open
 * folder and a location scope into a trail of names. Each name carries the folder it leads to, or
 * nullopt for the top of the trail. enclosing gives the folder one level up. The cases cover the
 * all-locations scope, one location's scope, a location's root, and a location id the snapshot no
 * longer has.
 */
#include "ActivityFixtures.h"
#include "ui/activity/BreadcrumbTrail.h"

#include <gtest/gtest.h>

using namespace tallyro;
using namespace tallyro::ui;
using namespace tallyro::ui::testing;

namespace {

using Crumb = BreadcrumbTrail::Crumb;

// Builds a reference in "home" unless another location id is given; empty components stand for the
// location's root.
history::FolderRef folderOf(std::vector<QString> components, QString location = u"home"_qs)
{
    return {{std::move(location)}, std::move(components)};
}

} // namespace

TEST(BreadcrumbTrail, NamesEveryLevelOfTheOpenPath)
{
    const auto all = history::LocationScope::all();
    const auto home = history::LocationScope::location({u"home"_qs});
    const auto gone = history::LocationScope::location({u"gone"_qs});
    struct Case {
        const char *what;
        std::optional<history::FolderRef> folder;
        history::LocationScope scope;
        std::vector<Crumb> crumbs;
    };
    // Under all locations the trail starts at "All locations" and then names the location. Under
    // one location's scope, that location is the untargeted top. A location id not in the snapshot
    // is named "Location", and with no folder open it gives no crumbs at all.
    const Case cases[] = {
        {"all, top level", std::nullopt, all, {{u"All locations"_qs, std::nullopt}}},
        {"all, two folders deep",
         folderOf({u"Documents"_qs, u"Taxes"_qs}),
         all,
         {{u"All locations"_qs, std::nullopt},
          {u"Home"_qs, folderOf({})},
          {u"Documents"_qs, folderOf({u"Documents"_qs})},
          {u"Taxes"_qs, folderOf({u"Documents"_qs, u"Taxes"_qs})}}},
        {"one location, one folder",
         folderOf({u"Documents"_qs}),
         home,
         {{u"Home"_qs, std::nullopt}, {u"Documents"_qs, folderOf({u"Documents"_qs})}}},
        {"all, a location's root",
         folderOf({}),
         all,
         {{u"All locations"_qs, std::nullopt}, {u"Home"_qs, folderOf({})}}},
        {"a folder of a removed location",
         folderOf({u"x"_qs}, u"gone"_qs),
         gone,
         {{u"Location"_qs, std::nullopt}, {u"x"_qs, folderOf({u"x"_qs}, u"gone"_qs)}}},
        {"a removed location, top level", std::nullopt, gone, {}},
    };
    const history::HistorySnapshot snapshot = twoLocations();
    for (const Case &test : cases)
        EXPECT_EQ(BreadcrumbTrail::crumbs(snapshot, test.folder, test.scope), test.crumbs)
            << test.what;
}

TEST(BreadcrumbTrail, BackGoesToTheEnclosingFolderOrTheTop)
{
    EXPECT_EQ(BreadcrumbTrail::enclosing(folderOf({u"Documents"_qs, u"Taxes"_qs})),
              folderOf({u"Documents"_qs}));
    // A folder one level deep, like a root, has no enclosing folder, so going back from it leads
    // to the top.
    EXPECT_EQ(BreadcrumbTrail::enclosing(folderOf({u"Documents"_qs})), std::nullopt);
    EXPECT_EQ(BreadcrumbTrail::enclosing(folderOf({})), std::nullopt);
}
