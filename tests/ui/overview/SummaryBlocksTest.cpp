/*
 * Checks the overview's summary blocks: how the four blocks are arranged in rows for each width
 * class, and which texts and colours the net-change and change blocks take from a day's state. It
 * also checks which included size and drives the capacity block shows for a scope. Small builders
 * make tracked locations and volume readings with fixed sizes, and two snapshots are assembled
 * from them. One holds folders and a whole drive on two volumes; the other a btrfs-style file
 * system whose subvolumes share one identifier. The last two tests lay out real widgets at every
 * text size and at narrow widths, checking that the volume name and figures wrap rather than being
 * cut.
 */
#include "history/ByteFormat.h"
#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/SignedBytes.h"
#include "ui/foundation/TextSize.h"
#include "ui/foundation/ThemedView.h"
#include "ui/frame/ParagraphText.h"
#include "ui/frame/WidthClass.h"
#include "ui/frame/WrappedText.h"
#include "ui/overview/CapacityBlock.h"
#include "ui/overview/ChangeBlock.h"
#include "ui/overview/NetChangeBlock.h"
#include "ui/overview/SummaryBlocks.h"
#include "ui/overview/VolumeHeadline.h"
#include "ui/overview/VolumeReadout.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>

using namespace tallyro;
using namespace tallyro::ui;
using history::ChangeTotals;
using history::DayState;
using Block = SummaryBlocks::Block;

namespace {

constexpr std::int64_t gigabyte = 1'000'000'000;
const history::LocalDay march7{2025, 3, 7};

TEST(SummaryBlocksTest, ArrangementFollowsTheWidthClass)
{
    // Each row pairs its blocks with relative widths. Wide puts all four blocks in one row and
    // medium moves capacity to a row of its own. Narrow gives net change and capacity their own
    // rows, around a shared added-and-freed row.
    EXPECT_EQ(SummaryBlocks::arrangement(WidthClass::wide),
              (SummaryBlocks::Arrangement{
                  {{{Block::netChange, Block::spaceAdded, Block::spaceFreed, Block::capacity},
                    {1.25, 0.8, 0.8, 1.5}}},
                  true}));
    EXPECT_EQ(SummaryBlocks::arrangement(WidthClass::medium),
              (SummaryBlocks::Arrangement{
                  {{{Block::netChange, Block::spaceAdded, Block::spaceFreed}, {1.25, 0.8, 0.8}},
                   {{Block::capacity}, {1.0}}},
                  true}));
    EXPECT_EQ(SummaryBlocks::arrangement(WidthClass::narrow),
              (SummaryBlocks::Arrangement{{{{Block::netChange}, {1.0}},
                                           {{Block::spaceAdded, Block::spaceFreed}, {1.0, 1.0}},
                                           {{Block::capacity}, {1.0}}},
                                          false}));
}

TEST(SummaryBlocksTest, LargerTextReachesTheNarrowerArrangementsSooner)
{
    struct Case {
        double usableWidth;
        double textScale;
        std::size_t rows;
    };
    // 1300 at scale 1.3 gets the same two rows as 1000 at 1.0, and 1000 at 1.3 the same three rows
    // as 800, so larger text acts like a narrower window.
    for (const Case &test : {Case{1300, 1.0, 1}, Case{1300, 1.3, 2}, Case{1000, 1.0, 2},
                             Case{1000, 1.3, 3}, Case{800, 1.0, 3}}) {
        EXPECT_EQ(SummaryBlocks::arrangement(widthClassFor(test.usableWidth, test.textScale))
                      .rows.size(),
                  test.rows)
            << test.usableWidth << " at " << test.textScale;
    }
}

TEST(NetChangeBlockTest, TextsByDayState)
{
    // The first two totals are space added and space freed, as ChangeBlock::amount shows below, so
    // the net change is 3 - 5 = -2 GB.
    const DayState shrank = DayState::recorded(ChangeTotals{3 * gigabyte, 5 * gigabyte, 4}, false);
    EXPECT_EQ(NetChangeBlock::netChange(shrank), -2 * gigabyte);
    // The signed text uses the U+2212 minus sign, while the spoken label spells out the word
    // "minus".
    EXPECT_EQ(SignedBytes::signedText(NetChangeBlock::netChange(shrank)), u"\u22122.0 GB"_qs);
    EXPECT_EQ(NetChangeBlock::spokenLabel(march7, shrank),
              u"Net change, "_qs + march7.fullLabel() + u": minus 2.0 GB."_qs);

    // A recorded day with no change reads "0 bytes" and "no change", not as a missing check.
    const DayState still = DayState::recorded(ChangeTotals{}, false);
    EXPECT_EQ(SignedBytes::signedText(NetChangeBlock::netChange(still)), u"0 bytes"_qs);
    EXPECT_TRUE(NetChangeBlock::spokenLabel(march7, still).endsWith(u": no change."_qs));
    EXPECT_EQ(NetChangeBlock::explanation(still),
              u"Space added minus space freed in your included locations."_qs);

    const QString estimate = u"Before Tallyro started checking. Only an estimate from file "
                             "dates is available."_qs;
    // An estimated day puts no figure in its spoken label; the estimate's explanation follows the
    // date instead.
    EXPECT_EQ(NetChangeBlock::explanation(DayState::estimated({gigabyte, 3})), estimate);
    EXPECT_EQ(NetChangeBlock::spokenLabel(march7, DayState::estimated({gigabyte, 3})),
              u"Net change, "_qs + march7.fullLabel() + u". "_qs + estimate);
    // A future day reads exactly like a day without a check.
    for (const DayState &state : {DayState::future(), DayState::noCheck()}) {
        EXPECT_EQ(NetChangeBlock::explanation(state), u"No check recorded for this date."_qs);
        EXPECT_EQ(NetChangeBlock::spokenLabel(march7, state),
                  NetChangeBlock::spokenLabel(march7, DayState::noCheck()));
    }
}

TEST(ChangeBlockTest, AmountsColoursAndSpokenLabels)
{
    using Kind = DiamondBadge::Kind;
    const DayState day = DayState::recorded(ChangeTotals{3 * gigabyte, 5 * gigabyte, 4}, true);
    // Plus reads the first total and minus the second.
    EXPECT_EQ(ChangeBlock::amount(Kind::plus, day), 3 * gigabyte);
    EXPECT_EQ(ChangeBlock::amount(Kind::minus, day), 5 * gigabyte);
    EXPECT_EQ(ChangeBlock::valueColor(Kind::plus, 3), ThemeColor::growthInk());
    EXPECT_EQ(ChangeBlock::valueColor(Kind::minus, 3), ThemeColor::reductionInk());
    // With 0 as the second argument, both kinds fall back to plain ink.
    EXPECT_EQ(ChangeBlock::valueColor(Kind::plus, 0), ThemeColor::ink());
    EXPECT_EQ(ChangeBlock::valueColor(Kind::minus, 0), ThemeColor::ink());
    EXPECT_EQ(ChangeBlock::spokenLabel(Kind::plus, day), u"Space added: 3.0 GB"_qs);
    EXPECT_EQ(ChangeBlock::spokenLabel(Kind::minus, day), u"Space freed: 5.0 GB"_qs);
    // Any day without a recorded check, whether estimated, future or unchecked, has no amount, and
    // its spoken label says so.
    for (const DayState &state :
         {DayState::estimated({gigabyte, 2}), DayState::future(), DayState::noCheck()}) {
        EXPECT_EQ(ChangeBlock::amount(Kind::plus, state), std::nullopt);
        EXPECT_EQ(ChangeBlock::spokenLabel(Kind::minus, state),
                  u"Space freed: no check recorded"_qs);
    }
    EXPECT_EQ(ChangeBlock::texts(Kind::plus).subtitle, u"New files & growing folders"_qs);
    EXPECT_EQ(ChangeBlock::texts(Kind::minus).link, u"View freed space"_qs);
}

// Builds a location whose id, name and path suffix all come from the id, placed on the given
// volume with the given tracked size.
history::TrackedLocation location(QString id, history::LocationKind kind, QString volume,
                                  std::int64_t bytes)
{
    history::TrackedLocation made;
    made.id = {id};
    made.name = id;
    made.path = u"/data/"_qs + id;
    made.kind = kind;
    made.volumeID = std::move(volume);
    made.trackedBytes = bytes;
    return made;
}

// Each reading reports 1000 GB total, 400 GB free and 380 GB available, so figures differ only
// where a test changes them.
history::VolumeReading reading(QString id)
{
    history::VolumeReading made;
    made.id = id;
    made.name = id;
    made.totalBytes = 1000 * gigabyte;
    made.freeBytes = 400 * gigabyte;
    made.availableBytes = 380 * gigabyte;
    return made;
}

// The folders docs and old sit on "inside", while media and the whole drive disk sit on "outside".
// "spare" is read but holds no location, and old stopped tracking on March 1.
history::HistorySnapshot drives()
{
    using history::LocationKind;
    history::HistorySnapshot snapshot;
    snapshot.locations = {location(u"docs"_qs, LocationKind::folder, u"inside"_qs, 2 * gigabyte),
                          location(u"media"_qs, LocationKind::folder, u"outside"_qs, gigabyte),
                          location(u"old"_qs, LocationKind::folder, u"inside"_qs, 7 * gigabyte),
                          location(u"disk"_qs, LocationKind::volume, u"outside"_qs, gigabyte)};
    snapshot.locations[2].trackingEnd = history::LocalDay{2025, 3, 1};
    snapshot.volumes = {reading(u"inside"_qs), reading(u"outside"_qs), reading(u"spare"_qs)};
    return snapshot;
}

TEST(CapacityBlockTest, IncludedFilesAndDrivesOfTheScope)
{
    const history::HistorySnapshot snapshot = drives();
    struct Case {
        history::LocationScope scope;
        bool showsIncludedFiles;
        std::int64_t includedBytes;
        std::vector<QString> volumes;
        bool prominent;
    };
    // Each row gives a scope, whether an included size shows, that size, the drive ids listed in
    // order and whether the drive is prominent; "spare" never appears because no location lies on
    // it.
    const std::vector<Case> cases{
        {history::LocationScope::location({u"docs"_qs}), true, 2 * gigabyte, {u"inside"_qs},
         false},
        // A whole drive in scope: no included size; its one drive is prominent.
        {history::LocationScope::location({u"disk"_qs}), false, 0, {u"outside"_qs}, true},
        {history::LocationScope::all(), false, 0, {u"inside"_qs, u"outside"_qs}, false},
        // A stopped location's size is no longer included, as the status bar counts it.
        {history::LocationScope::location({u"old"_qs}), false, 0, {u"inside"_qs}, true},
        {history::LocationScope::location({u"gone"_qs}), false, 0, {}, false},
    };
    for (const Case &test : cases) {
        const CapacityBlock::Content content = CapacityBlock::content(snapshot, test.scope);
        EXPECT_EQ(content.showsIncludedFiles, test.showsIncludedFiles);
        EXPECT_EQ(content.includedBytes, test.includedBytes);
        std::vector<QString> ids;
        for (const history::VolumeReading &volume : content.volumes)
            ids.push_back(volume.id);
        EXPECT_EQ(ids, test.volumes);
        EXPECT_EQ(content.prominent, test.prominent);
    }
}

TEST(CapacityBlockTest, FoldersOnTwoDrivesSumOnlyTheLocationsStillTracked)
{
    history::HistorySnapshot snapshot = drives();
    // Dropping disk leaves only folders in scope, so the included size appears.
    snapshot.locations.pop_back(); // no whole drive left
    const CapacityBlock::Content content =
        CapacityBlock::content(snapshot, history::LocationScope::all());
    EXPECT_TRUE(content.showsIncludedFiles);
    // docs and media; the stopped "old" (7 GB) is left out.
    EXPECT_EQ(content.includedBytes, 3 * gigabyte);
    EXPECT_EQ(content.volumes.size(), 2U);
    EXPECT_FALSE(content.prominent);
}

// A btrfs desktop: "@" at "/", "@home" at "/home", and "projects" mounted below it, each read
// where it is mounted under the file system's one identifier; "projects" was read last.
history::HistorySnapshot subvolumes(bool readingsNameTheFileSystem)
{
    using history::LocationKind;
    history::HistorySnapshot snapshot;
    const auto place = [&](QString id, LocationKind kind, QString path) {
        history::TrackedLocation made = location(std::move(id), kind, u"fs"_qs, gigabyte);
        made.path = std::move(path);
        snapshot.locations.push_back(made);
    };
    place(u"root"_qs, LocationKind::volume, u"/"_qs);
    place(u"home"_qs, LocationKind::volume, u"/home"_qs);
    place(u"projects"_qs, LocationKind::volume, u"/home/projects"_qs);
    place(u"docs"_qs, LocationKind::folder, u"/home/ann/docs"_qs);
    // Included, not checked yet: no reading was made at its mount path.
    place(u"pending"_qs, LocationKind::volume, u"/srv"_qs);
    // Each reading lowers availableBytes by one more gigabyte and gets a later readAt, so
    // "projects" ends up read last, with 377 GB available.
    int second = 0;
    for (const auto &[name, mountPath] : {std::pair{u"walkdesk (@)"_qs, u"/"_qs},
                                          std::pair{u"walkdesk (@home)"_qs, u"/home"_qs},
                                          std::pair{u"walkdesk (projects)"_qs,
                                                    u"/home/projects"_qs}}) {
        history::VolumeReading made = reading(u"fs"_qs);
        made.name = name;
        made.mountPath = mountPath;
        made.availableBytes -= ++second * gigabyte;
        made.readAt = QDateTime::fromSecsSinceEpoch(second);
        // Without fileSystemName the readings carry only their subvolume names, the case the later
        // test on unnamed readings checks.
        if (readingsNameTheFileSystem)
            made.fileSystemName = u"walkdesk"_qs;
        snapshot.volumes.push_back(made);
    }
    return snapshot;
}

TEST(CapacityBlockTest, ASubvolumeIsNamedAloneAndSeveralAsTheirFileSystem)
{
    const history::HistorySnapshot snapshot = subvolumes(true);
    const auto scope = [](const char16_t *id) {
        return history::LocationScope::location({QString::fromUtf16(id)});
    };
    struct Case {
        history::LocationScope scope;
        QString name;
    };
    // Each scope yields one line because all readings share the id "fs"; a single subvolume in
    // scope keeps its own name, and "all" takes the file system's name.
    const std::vector<Case> cases{
        {history::LocationScope::all(), u"walkdesk"_qs},
        {scope(u"root"), u"walkdesk (@)"_qs},
        {scope(u"home"), u"walkdesk (@home)"_qs},
        {scope(u"projects"), u"walkdesk (projects)"_qs},
        // A folder takes the subvolume mounted closest above it.
        {scope(u"docs"), u"walkdesk (@home)"_qs},
        // Read only in other subvolumes so far.
        {scope(u"pending"), u"walkdesk"_qs},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name.toStdString());
        const CapacityBlock::Content content = CapacityBlock::content(snapshot, test.scope);
        ASSERT_EQ(content.volumes.size(), 1U) << "one file system, one line";
        EXPECT_EQ(content.volumes[0].name, test.name);
    }
    // The line for all of them shows the latest figures.
    EXPECT_EQ(CapacityBlock::content(snapshot, history::LocationScope::all())
                  .volumes[0]
                  .availableBytes,
              377 * gigabyte);
}

TEST(CapacityBlockTest, SubvolumesReadBeforeTheFileSystemWasNamedAreAllNamed)
{
    QLocale::setDefault(QLocale(u"en_US"_qs));
    // With no file system name recorded, the combined line must mention every subvolume name, so
    // none is lost.
    const QString name =
        CapacityBlock::content(subvolumes(false), history::LocationScope::all()).volumes[0].name;
    for (const QString &subvolume :
         {u"walkdesk (@)"_qs, u"walkdesk (@home)"_qs, u"walkdesk (projects)"_qs})
        EXPECT_TRUE(name.contains(subvolume)) << name.toStdString();
}

} // namespace

TEST(VolumeReadout, NameAndCapacityLineWrapInsteadOfBeingCut)
{
    QLocale::setDefault(QLocale(u"en_US"_qs));
    history::VolumeReading volume = reading(u"Internal Drive of the Workstation"_qs);
    volume.totalBytes = 994'700'000'000;
    volume.freeBytes = 312'400'000'000;
    volume.availableBytes = 330'000'000'000;
    // Repeated at every text size in a 240-pixel-wide window, narrow enough that the long drive
    // name has to wrap.
    for (const TextSize size : allTextSizes) {
        QWidget window;
        applyEnvironment(&window, {ColorScheme::dark, false, textSizeFactor(size), false});
        auto *column = new QVBoxLayout(&window);
        auto *readout = new VolumeReadout(volume, true);
        column->addWidget(readout);
        column->addStretch();
        window.resize(240, 600);
        window.show();
        // Lets the layout settle, so the sizes measured below reflect the window's width.
        QApplication::processEvents();
        QStringList shown;
        const auto expectWhole = [&](const QWidget &text, const QString &words) {
            shown << words;
            // Every line it needs at its width is there: nothing is cut at the bottom.
            EXPECT_GE(text.height(), text.heightForWidth(text.width())) << words.toStdString();
            // The right edge of each text, mapped into the readout, must not pass the readout's
            // width.
            EXPECT_LE(text.mapTo(readout, QPoint(text.width(), 0)).x(), readout->width());
        };
        for (const WrappedText *text : readout->findChildren<WrappedText *>())
            expectWhole(*text, text->text());
        for (const ParagraphText *text : readout->findChildren<ParagraphText *>())
            expectWhole(*text, text->text());
        // The WrappedText children come first and the ParagraphText children after them: the
        // isolated name, the available figure, then the capacity summary.
        EXPECT_EQ(shown, (QStringList{isolatedName(volume.name), u"330.0 GB available"_qs,
                                      volume.capacitySummary()}));
    }
}

// The figure keeps to the far end of the name's line while both fit there whole, and moves
// below the name otherwise, never cut.
TEST(VolumeHeadline, TheFigureMovesBelowTheNameWhenBothDoNotFitOnOneLine)
{
    using Arrangement = VolumeHeadline::Arrangement;
    QLocale::setDefault(QLocale(u"en_US"_qs));
    history::VolumeReading volume = reading(u"walkdesk (projects)"_qs);
    volume.availableBytes = 3'400'000'000;
    VolumeHeadline headline(volume, true);
    // The size hint's width serves as the narrowest width at which name and figure still sit side
    // by side.
    const int sideBySide = headline.sizeHint().width();
    headline.show();
    // Widths at or above the hint keep the two side by side; one pixel less, or far less at 60,
    // stacks the figure under the name.
    for (const auto &[width, arrangement] :
         {std::pair{sideBySide + 100, Arrangement::sideBySide},
          std::pair{sideBySide, Arrangement::sideBySide},
          std::pair{sideBySide - 1, Arrangement::stacked}, std::pair{60, Arrangement::stacked}}) {
        SCOPED_TRACE(width);
        // Each width gets the height its texts need, so the containment checks catch wrapping
        // problems rather than clipping.
        headline.resize(width, headline.heightForWidth(width));
        QApplication::processEvents();
        EXPECT_EQ(headline.arrangement(), arrangement);
        const QList<WrappedText *> texts = headline.findChildren<WrappedText *>();
        ASSERT_EQ(texts.size(), 2);
        const QRect name = texts[0]->geometry();
        const QRect figure = texts[1]->geometry();
        EXPECT_EQ(texts[1]->text(), u"3.4 GB available"_qs);
        for (const WrappedText *text : texts) {
            EXPECT_GE(text->height(), text->heightForWidth(text->width()));
            EXPECT_TRUE(headline.rect().contains(text->geometry()));
        }
        if (arrangement == Arrangement::sideBySide) {
            // QRect::right is inclusive, so a figure flush with the trailing edge ends at width -
            // 1.
            EXPECT_EQ(figure.right(), width - 1) << "at the trailing end";
            // The gap from the name's left edge to the figure's left edge covers the name's full
            // preferred width, so the two never overlap.
            EXPECT_GE(figure.left() - name.left(), texts[0]->sizeHint().width());
        } else {
            EXPECT_GT(figure.top(), name.bottom());
            EXPECT_EQ(figure.left(), name.left());
        }
    }
}
