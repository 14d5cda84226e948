/*
 * Holds the fixed tables that example days are generated from: the change templates, the package
 * folder names for a template's package placeholder, and the day offsets that favour freeing
 * space. Each table is built by a private factory on first access and then kept in a
 * function-local static, so every caller shares one read-only instance. The two location
 * identifiers are fetched once per build and stamped into each template row.
 */
#include "example/ExampleHistoryTemplate.h"

#include "example/ExampleFolders.h"
#include "example/ExampleLocations.h"

namespace tallyro::example::ExampleHistory {

namespace {

using history::ChangeAction;

// Short aliases keep each row's action list on one line. The list is read by index, so its
// repetitions set the odds of each action.
constexpr ChangeAction added = ChangeAction::added;
constexpr ChangeAction grew = ChangeAction::grew;
constexpr ChangeAction shrank = ChangeAction::shrank;
constexpr ChangeAction removed = ChangeAction::removed;

// Each row fills Template in field order: location, folder components, name patterns, size range
// in bytes, action list and weight. Upper sizes reach 9,500,000,000, beyond 32 bits, hence the
// 64-bit bounds. The weights sum to 73, so the downloads row stands for 14 of the 73 pool copies.
// With each index equally likely, its four added and two removed make an addition twice as likely
// as a removal.
std::vector<Template> makeTemplates()
{
    using Folders::components;
    // Fetched once, so all 18 rows below reuse the same identifiers.
    const history::LocationID home = homeLocation();
    const history::LocationID drive = driveLocation();
    return {
        {home, components(Folders::downloads),
         {"Screen Recording {date} at {time}.mov", "IMG_{n4}.HEIC", "invoice-{n}.pdf",
          "wallpaper-pack-{n}.zip", "Proposal draft {n}.pdf", "podcast-ep{n}.mp3",
          "Figma-27.{n}.dmg"},
         {2'000'000, 2'400'000'000},
         {added, added, added, added, removed, removed},
         14},
        {home, components(Folders::movieExports),
         {"Brand film v{n} \u2014 final.mov", "Tutorial {n} \u2013 Color grading (4K).mov",
          "Reel cutdown {n}.mp4"},
         {300'000'000, 3'800'000'000},
         {added, added, added, removed},
         5},
        {home, components("Movies/Spring Campaign.fcpbundle/Render Files/High Quality Media"),
         {"{hex}.mov"},
         {40'000'000, 900'000'000},
         {added, added, added, removed, removed},
         5},
        {home, components(Folders::northwindAssets),
         {"hero-{n}.psd", "logo-lockup-{n}.ai", "banner-{n}.psd"},
         {10'000'000, 480'000'000},
         {added, grew, grew, shrank},
         6},
        {home, components(Folders::lumenAssets),
         {"moodboard-{n}.png", "type-specimen-{n}.pdf", "packshot-{n}.tif"},
         {4'000'000, 220'000'000},
         {added, added, grew, removed},
         4},
        {home, components(Folders::instagramStories),
         {"story-{n}-carousel-panel-{n}@2x.png"},
         {1'500'000, 9'000'000},
         {added, added, added, removed},
         3},
        {home, components("Documents/Taxes/2026"),
         {"receipt-{n}.pdf", "statement-{n}.pdf"},
         {90'000, 2'400'000},
         {added},
         2},
        {home, components("Applications/Blender.app/Contents/Resources/datafiles"),
         {"studiolights-{n}.exr", "brushes-{n}.blend"},
         {2'000'000, 180'000'000},
         {grew, shrank, added, removed},
         2},
        {home, components(Folders::derivedData),
         {"Atlas.build-{hex}.o", "{hex}.swiftmodule", "Index.db"},
         {1'000'000, 420'000'000},
         {added, added, grew, grew, shrank, removed, removed},
         7},
        {home, components(Folders::safariCache),
         {"Cache.db", "Cache.db-wal", "fsCachedData-{hex}"},
         {1'000'000, 260'000'000},
         {grew, grew, shrank, shrank, added, removed},
         4},
        {home, components("Library/Containers/com.apple.mail/Data/Library/Mail Downloads"),
         {"{hex}-attachment-{n}.pdf", "photos-{n}.zip"},
         {200'000, 60'000'000},
         {added, added, added, removed},
         3},
        {home, components("Developer/atlas-web/node_modules/{pkg}/dist"),
         {"chunk-{hex}.js", "index.{hex}.mjs"},
         {2'000, 400'000},
         {added, removed},
         3},
        {home, components("Developer/atlas-web/dist"),
         {"app.{hex}.js", "app.{hex}.css"},
         {100'000, 8'000'000},
         {added, removed},
         2},
        {home, components("Developer/atlas-ios/Atlas/Resources"),
         {"onboarding-{n}@3x.png", "Localizable-{n}.xcstrings"},
         {100'000, 4'000'000},
         {added, grew, removed},
         2},
        {drive, components("Footage/{day} A-cam"),
         {"A001_C{n3}_{mmdd}XY.braw"},
         {1'800'000'000, 9'500'000'000},
         {added},
         2},
        {drive, components(Folders::projectExports),
         {"NW_spot_{n}_v{n}.mov", "NW_teaser_{n}.mov"},
         {400'000'000, 4'200'000'000},
         {added, added, removed},
         4},
        {drive, components(Folders::projectCache),
         {"Proxy_{n4}.mov", "Waveform_{n4}.dat"},
         {20'000'000, 400'000'000},
         {added, removed, removed},
         4},
        {drive, components("Archive/2025"),
         {"{hex}_master.mov", "Client delivery {n}.zip"},
         {800'000'000, 6'000'000'000},
         {removed},
         1},
    };
}

// Each name goes through Folders::components, so a scoped name such as "@babel/core" gives a
// two-level folder and a plain name gives one level.
std::vector<std::vector<QString>> makePackagePaths()
{
    std::vector<std::vector<QString>> paths;
    for (const char *path :
         {"react", "react-dom", "lodash", "esbuild", "postcss", "typescript", "eslint", "vite",
          "rollup", "webpack", "jest", "prettier", "chalk", "commander", "debug", "semver", "glob",
          "minimatch", "yargs", "zod", "axios", "date-fns", "uuid", "tslib", "acorn", "terser",
          "browserslist", "caniuse-lite", "picocolors", "nanoid", "source-map", "fast-glob",
          "micromatch", "undici", "@babel/core", "@babel/parser", "@babel/traverse",
          "@types/node", "@types/react", "@swc/core"})
        paths.push_back(Folders::components(path));
    return paths;
}

} // namespace

const std::vector<Template> &templates()
{
    // Built on the first call only. C++ initialises a function-local static once, even when
    // several threads call at the same time. The returned reference stays valid for the rest of
    // the program.
    static const std::vector<Template> table = makeTemplates();
    return table;
}

const std::vector<std::vector<QString>> &packagePaths()
{
    static const std::vector<std::vector<QString>> table = makePackagePaths();
    return table;
}

const std::set<int> &cleanUpOffsets()
{
    // A set keeps the offsets sorted and unique, and gives logarithmic membership tests for a
    // day's offset.
    static const std::set<int> offsets{3, 9, 17, 26, 44, 58, 70};
    return offsets;
}

} // namespace tallyro::example::ExampleHistory
