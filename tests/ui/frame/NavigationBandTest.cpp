/*
 * Checks the navigation band's switch between a strip of items and a compact menu, and how both
 * drive the model's destination. The width at which the strip fits is computed from the ideal
 * widths of the brand lockup and the strip, plus side padding and spacing. The band is then
 * resized around that width at two text sizes. Clicking items and activating the menu must both
 * set the destination and keep the strip's selection and the menu's text in step.
 */
#include "FrameModelFixture.h"

#include "ui/foundation/BrandLockup.h"
#include "ui/foundation/TextSize.h"
#include "ui/frame/NavigationBand.h"
#include "ui/frame/NavigationItem.h"
#include "ui/frame/NavigationMenu.h"
#include "ui/frame/NavigationStrip.h"

#include <QApplication>
#include <QSignalSpy>

namespace tallyro::ui {
namespace {

class NavigationBandTest : public FrameModelFixture {
protected:
    // The narrowest band that shows the strip, from the ideal widths of its parts.
    static int stripWidth(const NavigationBand &band)
    {
        return 2 * NavigationBand::sidePadding + band.findChild<BrandLockup *>()->sizeHint().width()
            + 2 * NavigationBand::spacing + band.strip()->sizeHint().width();
    }

    static void show(NavigationBand &band, int width)
    {
        // Keeps the band's preferred height so only the width decides the arrangement. Events are
        // processed so the band rearranges before the test reads it.
        band.resize(width, band.sizeHint().height());
        QApplication::processEvents();
    }
};

TEST_F(NavigationBandTest, TheStripShowsWhileItFitsAndTheMenuOtherwise)
{
    auto model = exampleModel();
    int standardWidth = 0;
    for (TextSize size : {TextSize::standard, TextSize::extraLarge}) {
        NavigationBand band(*model);
        applyEnvironment(&band, {ColorScheme::dark, false, textSizeFactor(size)});
        band.show();
        QApplication::processEvents();
        const int fits = stripWidth(band);
        if (size == TextSize::standard)
            standardWidth = fits;
        else
            EXPECT_GT(fits, standardWidth) << "larger text falls back to the menu sooner";
        // Widths above, at and one below the fitting width, then a narrow 400, then back to the
        // fit. This checks the return to the strip after the band has shrunk.
        for (int width : {fits + 200, fits, fits - 1, 400, fits}) {
            show(band, width);
            const auto expected = width >= fits ? NavigationBand::Arrangement::strip
                                                : NavigationBand::Arrangement::menu;
            EXPECT_EQ(band.arrangement(), expected) << width;
            EXPECT_NE(band.strip()->isVisible(), band.menu()->isVisible()) << width;
            EXPECT_EQ(band.strip()->isVisible(), expected == NavigationBand::Arrangement::strip);
        }
    }
}

TEST_F(NavigationBandTest, ItemsNameTheirShortcutAndChooseTheirPageOnce)
{
    auto model = exampleModel();
    NavigationBand band(*model);
    const std::vector<NavigationItem *> &items = band.strip()->items();
    ASSERT_EQ(items.size(), 5U);
    const QStringList tips{"Overview (Ctrl+1)", "Activity (Ctrl+2)", "Storage history (Ctrl+3)",
                           "Trends (Ctrl+4)", "Drives & folders (Ctrl+5)"};
    for (std::size_t index = 0; index < items.size(); ++index)
        EXPECT_EQ(items[index]->toolTip(), tips[static_cast<qsizetype>(index)]);

    QSignalSpy changes(model.get(), &app::AppModel::destinationChanged);
    items[0]->click();
    EXPECT_EQ(changes.count(), 0) << "the page shown was clicked";
    items[2]->click();
    EXPECT_EQ(model->destination(), app::Destination::history);
    EXPECT_EQ(changes.count(), 1);
    for (NavigationItem *item : items)
        EXPECT_EQ(item->isSelected(), item == items[2]);
    EXPECT_EQ(band.menu()->currentText(), "Storage history");

    // The menu's activated signal at index 4 must select the locations destination and the fifth
    // strip item, the same order as the strip.
    emit band.menu()->activated(4);
    EXPECT_EQ(model->destination(), app::Destination::locations);
    EXPECT_TRUE(items[4]->isSelected());
}

} // namespace
} // namespace tallyro::ui
