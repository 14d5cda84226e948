/*
 * Checks that a folder row's detail line, a path followed by a change count, always keeps the
 * count whole and shortens only the path to fit. fitPathBeforeCount is tested on its own against
 * font metrics for every text size. FolderRowView is then built in a real window at several widths
 * to check the text its PathCountText displays. The count is allowed to overflow only when it is
 * shown alone, with the path dropped completely.
 */
#include "ActivityFixtures.h"
#include "ui/activity/FolderRowContent.h"
#include "ui/activity/FolderRowView.h"
#include "ui/activity/PathCountFit.h"
#include "ui/activity/PathCountText.h"
#include "ui/foundation/TLText.h"
#include "ui/foundation/TextSize.h"
#include "ui/foundation/ThemedView.h"

#include <QHBoxLayout>
#include <QLocale>

#include <gtest/gtest.h>

using namespace tallyro;
using namespace tallyro::ui;
using namespace tallyro::ui::testing;

namespace {

// Long enough to overflow every width tested below, so shortening is always exercised.
const QString longPath = u"~/Projects/customer-portal/frontend/node_modules/.cache/webpack"_qs;

} // namespace

TEST(PathCountFit, ShortensOnlyThePathAtEveryTextSize)
{
    struct Case { QString count; qreal width; };
    // The narrow widths force the path out, and 60 may be too narrow even for the count. The width
    // of 600 lets the whole line fit.
    const Case cases[] = {
        {u"27,000 changes"_qs, 160}, {u"15 changes"_qs, 120}, {u"1 change"_qs, 90},
        {u"1,234,567 files"_qs, 60}, {u"27,000 changes"_qs, 600},
    };
    for (const TextSize size : allTextSizes) {
        const QFontMetricsF metrics(textFont(TLText::caption, textSizeFactor(size)));
        for (const auto &[count, width] : cases) {
            const QString line = fitPathBeforeCount(longPath, count, metrics, width);
            SCOPED_TRACE(line.toStdString());
            EXPECT_TRUE(line.endsWith(count));
            // A line that is only the count may overflow; any line still holding part of the path
            // must fit.
            if (line != count) {
                EXPECT_LE(metrics.horizontalAdvance(line), width);
            }
        }
    }
}

TEST(PathCountFit, KeepsAFittingLineWholeAndDropsThePathBeforeTheCount)
{
    const QFontMetricsF metrics(textFont(TLText::caption, 1.0));
    const QString whole = FolderRowContent::detailText(u"~/site"_qs, u"3 changes"_qs);
    // When the whole line fits it is returned unchanged, in the same form as
    // FolderRowContent::detailText.
    EXPECT_EQ(fitPathBeforeCount(u"~/site"_qs, u"3 changes"_qs, metrics, 1000), whole);
    EXPECT_EQ(fitPathBeforeCount(longPath, u"3 changes"_qs, metrics, 10), u"3 changes"_qs);
    const QString cut = fitPathBeforeCount(longPath, u"3 changes"_qs, metrics, 200);
    // The path is cut from its end, keeping its start and marking the cut with an ellipsis
    // (U+2026).
    EXPECT_TRUE(cut.startsWith(u"~/Pro"_qs)) << cut.toStdString();
    EXPECT_TRUE(cut.contains(QChar(0x2026))) << cut.toStdString();
}

TEST(FolderRowView, DetailLineKeepsItsCountWholeAtEveryTextSizeAndWidth)
{
    // Fixes the locale so counts like 27,000 are formatted with the comma that content.detailCount
    // is compared against.
    QLocale::setDefault(QLocale(u"en_US"_qs));
    history::HistorySnapshot snapshot = twoLocations();
    // A long home path makes the row's path text long enough that it must be shortened at these
    // widths.
    snapshot.locations[0].path = u"/home/quinn-alexandra-montgomery/Projects/customer-portal"_qs;
    const std::vector<QString> components{u"frontend"_qs, u"node_modules"_qs, u".cache"_qs};
    for (const std::int64_t count : {std::int64_t(27'000), std::int64_t(15)}) {
        const history::FolderSummary summary{{{u"home"_qs}, components}, {4'000, 100, count}};
        const FolderRowContent content = FolderRowContent::make(summary, snapshot, false, home);
        for (const TextSize size : allTextSizes) {
            for (const int width : {420, 560, 720}) {
                QWidget window;
                applyEnvironment(&window, {ColorScheme::dark, false, textSizeFactor(size), false});
                auto *layout = new QHBoxLayout(&window);
                layout->setContentsMargins(0, 0, 0, 0);
                layout->addWidget(new FolderRowView(content, summary.totals, 4'100, false,
                                                    textSizeFactor(size)));
                window.resize(width, 80);
                // Shown so the layout gives the row its width before the displayed text is read.
                window.show();
                // Found by object name because the detail label is built inside FolderRowView.
                const auto *detail = window.findChild<PathCountText *>(u"folderRowDetail"_qs);
                ASSERT_NE(detail, nullptr);
                const QString shown = detail->displayedText();
                SCOPED_TRACE(shown.toStdString());
                EXPECT_TRUE(shown.endsWith(content.detailCount));
                const QFontMetricsF metrics(textFont(TLText::caption, textSizeFactor(size)));
                // The displayed line must fit the detail widget's own width, not just the
                // window's.
                EXPECT_LE(metrics.horizontalAdvance(shown), detail->width());
            }
        }
    }
}
