/*
 * Checks that every presenter shows and speaks names on a single line, in a form that cannot pass
 * for another name. Names holding control characters, a right-to-left override, non-UTF-8 bytes or
 * a literal backslash escape go through file, folder, contributor and detail content, breadcrumbs
 * and ExplorerHarness rows. The expected shown text is compared exactly, and breaksLines must find
 * no line-breaking character in any shown or spoken string. The model is checked to keep the
 * stored names unchanged. One test saves a screenshot, and the right-to-left test changes the
 * application-wide layout direction and restores it.
 */
#include "ActivityFixtures.h"
#include "ExplorerHarness.h"
#include "history/StoredFolder.h"
#include "ui/activity/BreadcrumbTrail.h"
#include "ui/activity/ContributorRowContent.h"
#include "ui/activity/ElidedText.h"
#include "ui/activity/FileDetailContent.h"
#include "ui/activity/FileRowContent.h"
#include "ui/activity/FolderRowContent.h"
#include "ui/activity/RowButton.h"

#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace tallyro;
using namespace tallyro::ui;
using namespace tallyro::ui::testing;

namespace {

// A file and a folder whose names hold a newline, a tab and an escape, as Linux allows.
const QString oddFolder = u"two\nlines"_qs;
// Control characters are swapped one for one for their Unicode control pictures: tab, escape and
// newline each become a distinct visible symbol, so shown and stored names have the same length.
const QString oddName = u"a\tb\u001Bc\nd.txt"_qs;
const QString shownFolder = u"two\u2424lines"_qs;
const QString shownName = u"a\u2409b\u241Bc\u2424d.txt"_qs;

bool breaksLines(const QString &text)
{
    // Counts as a line break any C0 control, DEL, NEL (0x85) or the line and paragraph separators;
    // a tab (0x09) returns true, while its picture (0x2409) does not.
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code < 0x20 || code == 0x7F || code == 0x85 || code == 0x2028 || code == 0x2029)
            return true;
    }
    return false;
}

history::FileChange oddChange()
{
    // 2,000,000 bytes make the change a growth, so the spoken row text starts with the name
    // followed by ", grew".
    return change(1, {oddFolder}, oddName, 2'000'000);
}

} // namespace

TEST(OneLineNames, EveryPresenterShowsAndSpeaksNamesOnOneLine)
{
    const history::HistorySnapshot snapshot = twoLocations();
    const FileRowContent file = FileRowContent::make(oddChange(), snapshot, home);
    // A summary is the folder reference (location, components) followed by totals of added, freed
    // and count.
    const history::FolderSummary folder{{{u"home"_qs}, {oddFolder}}, {5, 0, 1}};
    const FolderRowContent folderRow = FolderRowContent::make(folder, snapshot, false, home);
    // Two odd components check that the contributor name comes from the last one while the place
    // still shows a substituted path.
    const ContributorRowContent contributor =
        ContributorRowContent::make({{{u"home"_qs}, {oddFolder, oddFolder}}, {5, 0, 1}},
                                    snapshot, home);
    const FileDetailContent detail = FileDetailContent::make(oddChange(), snapshot, home);

    EXPECT_EQ(file.name, shownName);
    EXPECT_EQ(file.folderLine, u"~/"_qs + shownFolder);
    EXPECT_TRUE(file.spoken.startsWith(shownName + u", grew"_qs)) << file.spoken.toStdString();
    EXPECT_EQ(folderRow.name, shownFolder);
    EXPECT_EQ(folderRow.detailPath, u"~/"_qs + shownFolder);
    EXPECT_EQ(contributor.name, shownFolder);
    EXPECT_EQ(contributor.place, u"~/"_qs + shownFolder);
    EXPECT_EQ(detail.title, shownName);
    EXPECT_EQ(detail.facts.front().value, u"~/"_qs + shownFolder + u'/' + shownName);

    // Every visible and spoken string, each detail fact included, goes into one list so a single
    // loop checks them all.
    std::vector<QString> shown{file.name,        file.folderLine,   file.spoken,
                               folderRow.name,   folderRow.detail,  folderRow.spoken,
                               contributor.name, contributor.place, contributor.spoken,
                               detail.title};
    for (const FileDetailContent::Fact &fact : detail.facts)
        shown.push_back(fact.value);
    history::HistorySnapshot oddLocation = snapshot;
    // A location name with a newline checks that breadcrumb titles are substituted too, in both
    // the all-locations scope and the single-location scope.
    oddLocation.locations[0].name = u"Home\nDrive"_qs;
    const history::FolderRef open{{u"home"_qs}, {oddFolder, oddName}};
    for (const auto &scope : {history::LocationScope::all(),
                              history::LocationScope::location({u"home"_qs})}) {
        for (const auto &crumb : BreadcrumbTrail::crumbs(oddLocation, open, scope))
            shown.push_back(crumb.title);
    }
    for (const QString &text : shown)
        EXPECT_FALSE(breaksLines(text)) << text.toStdString();
}

TEST(OneLineNames, StoredNamesStayAsTheyAre)
{
    const history::FileChange odd = oddChange();
    ExplorerHarness harness;
    harness.show(twoLocations(), {odd});
    // Substitution belongs to the presenters only; the model still returns the raw name and
    // folder.
    EXPECT_EQ(harness.model.selectedDayChanges().front().name, oddName);
    EXPECT_EQ(harness.model.selectedDayChanges().front().folder.front(), oddFolder);
}

// Listed as search results are, every file in a row of its own with its folder under it.
TEST(OneLineNames, ARowWithAnOddNameIsDrawnAsHighAsAPlainOne)
{
    ExplorerHarness harness;
    app::ExplorerState state = harness.model.activity();
    state.mode = app::ExplorerMode::files;
    harness.model.setActivity(state);
    // The odd-named change and a plain one are shown side by side so their row heights can be
    // compared.
    harness.show(twoLocations(), {oddChange(), change(2, {u"plain"_qs}, u"plain.txt"_qs, 1)});
    harness.explorer->resize(640, 400);
    harness.explorer->show();
    // For a look, beside the gallery's pictures.
    const QString picture =
        QDir(QStringLiteral(TALLYRO_SCREENS_DIR)).filePath(u"explorer-odd-names.png"_qs);
    // The saved screenshot sits beside the gallery's pictures; a failed save is reported but does
    // not stop the test.
    EXPECT_TRUE(harness.explorer->grab().save(picture)) << picture.toStdString();
    const std::vector<RowButton *> &rows = harness.explorer->rowButtons();
    ASSERT_EQ(rows.size(), 2u);
    // Equal size hints show that the odd name did not add a line to its row.
    EXPECT_EQ(rows[0]->sizeHint().height(), rows[1]->sizeHint().height());
    const QString spoken = rows[0]->accessibleName();
    EXPECT_FALSE(breaksLines(spoken)) << spoken.toStdString();

    // Each row holds exactly two ElidedText lines, the name and the folder under it.
    const QList<ElidedText *> lines = rows[0]->findChildren<ElidedText *>();
    ASSERT_EQ(lines.size(), 2);
    for (const ElidedText *line : lines) {
        const QString drawn = line->displayedText();
        EXPECT_FALSE(breaksLines(drawn)) << drawn.toStdString();
        // One line when drawn the way the row draws it (a fallback font for the pictures
        // may make it a little taller), where a line break would make two.
        const QFontMetricsF metrics(textFont(line->style(), 1.0));
        // Laid out in the row's own rectangle, any line break in the text would make the box at
        // least two line heights tall, so less than 1.5 heights means one line.
        const QRectF box = metrics.boundingRect(QRectF(line->rect()),
                                                Qt::AlignLeft | Qt::AlignVCenter, drawn);
        EXPECT_LT(box.height(), 1.5 * metrics.height()) << drawn.toStdString();
    }
}

// A name that reverses its own ending, and two whose only difference is a byte that is not
// UTF-8: each row shows and says what is stored, and no two rows look alike.
TEST(OneLineNames, RowsShowNamesThatCannotPassForOthers)
{
    // U+202E is the right-to-left override; the expected form shows it as RLO between angle
    // brackets, so it cannot reorder what follows.
    history::FileChange reversed = change(1, {}, u"rlo\u202Etxt.exe"_qs, 3);
    history::FileChange ff = change(2, {}, {}, 2);
    // The two names differ only in one invalid byte, which plain decoding would turn into the same
    // replacement character; the expected text shows each byte as a backslash-x hex escape.
    ff.setStoredName("bad\xff.txt");
    history::FileChange fe = change(3, {}, {}, 1);
    fe.setStoredName("bad\xfe.txt");
    ExplorerHarness harness;
    harness.show(twoLocations(), {reversed, ff, fe});
    const std::vector<RowButton *> &rows = harness.explorer->rowButtons();
    ASSERT_EQ(rows.size(), 3u);
    const QString expected[] = {u"rlo\u27E8RLO\u27E9txt.exe"_qs, u"bad\\xFF.txt"_qs,
                                u"bad\\xFE.txt"_qs};
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const ElidedText *name = rows[index]->findChildren<ElidedText *>().front();
        EXPECT_EQ(name->displayedText(), expected[index]);
        EXPECT_TRUE(rows[index]->accessibleName().startsWith(expected[index] + u", grew"_qs))
            << rows[index]->accessibleName().toStdString();
    }
    const FileDetailContent detail = FileDetailContent::make(ff, twoLocations(), home);
    EXPECT_EQ(detail.title, expected[1]);
    // The detail's first fact shows the path under home with the same escape as the title.
    EXPECT_EQ(detail.facts.front().value, u"~/bad\\xFF.txt"_qs);
}

// Folders named with a byte that is not UTF-8, and one whose name spells such a byte: each is
// shown and spoken as a file of that name is, so no two look alike.
TEST(OneLineNames, FolderNamesShowTheirBytesAsFileNamesDo)
{
    const history::HistorySnapshot snapshot = twoLocations();
    history::StoredFolderCache stored;
    // The last folder is valid text that spells an escape; its backslash is doubled so it cannot
    // look like the folder that holds the real byte.
    const struct {
        QByteArray bytes;
        QString shown;
    } folders[] = {
        {"dirbad\xff", u"dirbad\\xFF"_qs},
        {"dirbad\xfe", u"dirbad\\xFE"_qs},
        {"g\xff", u"g\\xFF"_qs},
        {"g\\xFF", u"g\\\\xFF"_qs},
    };
    for (const auto &folder : folders) {
        SCOPED_TRACE(folder.shown.toStdString());
        // splitStoredFolder turns the raw stored bytes into folder components, through the cache
        // shared by every pass of the loop.
        const history::FolderNames names = history::splitStoredFolder(folder.bytes, stored);
        const history::FolderRef ref{{u"home"_qs}, names};
        const QString path = u"~/"_qs + folder.shown;
        const FolderRowContent row =
            FolderRowContent::make({ref, {5, 0, 1}}, snapshot, false, home);
        EXPECT_EQ(row.name, folder.shown);
        EXPECT_EQ(row.detailPath, path);
        // The spoken folder phrase begins "Folder", then the shown name, then the path, all with
        // the same escapes.
        EXPECT_TRUE(row.spoken.startsWith(u"Folder "_qs + folder.shown + u", "_qs + path))
            << row.spoken.toStdString();
        EXPECT_EQ(ContributorRowContent::make({ref, {5, 0, 1}}, snapshot, home).name,
                  folder.shown);
        EXPECT_EQ(BreadcrumbTrail::crumbs(snapshot, ref, history::LocationScope::all())
                      .back()
                      .title,
                  folder.shown);
        const FileRowContent file =
            FileRowContent::make(change(1, names, u"a.bin"_qs, 3), snapshot, home);
        EXPECT_EQ(file.folderLine, path);
        EXPECT_TRUE(file.spoken.endsWith(u"In "_qs + path + u'.')) << file.spoken.toStdString();
    }
}

// Right to left, a name standing alone keeps its own order: "2026-12-15 A-cam" must not read
// "A-cam 2026-12-15".
TEST(OneLineNames, RightToLeftANameStandingAloneIsIsolated)
{
    // Layout direction is global to the application, so it is set only while the content is made
    // and reset before the checks, so later tests run left to right.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const history::HistorySnapshot snapshot = twoLocations();
    const QString name = u"2026-12-15 A-cam"_qs;
    // U+2068 and U+2069 are the first-strong isolate and pop directional isolate, fencing the name
    // so surrounding right-to-left text cannot reorder its parts.
    const QString isolated = u"\u2068"_qs + name + u"\u2069"_qs;
    const FolderRowContent folder =
        FolderRowContent::make({{{u"home"_qs}, {name}}, {5, 0, 1}}, snapshot, false, home);
    const ContributorRowContent contributor =
        ContributorRowContent::make({{{u"home"_qs}, {name}}, {5, 0, 1}}, snapshot, home);
    const FileRowContent file = FileRowContent::make(change(1, {}, name, 3), snapshot, home);
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(folder.name, isolated);
    EXPECT_EQ(contributor.name, isolated);
    EXPECT_EQ(file.name, isolated);
    EXPECT_TRUE(file.spoken.startsWith(isolated + u", grew"_qs)) << file.spoken.toStdString();
}
