/*
 * Checks that, under the Fusion style, the border of an unchecked check box drawn with the frame's
 * check-box palette contrasts enough with the window ground in both schemes. The box is rendered
 * onto an image filled with the ground colour. The pixel at the indicator's left edge, at its
 * vertical middle, is then compared with the ground by WCAG contrast ratio.
 */
#include "ui/foundation/ThemeColor.h"
#include "ui/frame/FramePalette.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tallyro::ui {
namespace {

// WCAG's contrast ratio of two opaque colours.
double contrast(const QColor &first, const QColor &second)
{
    // Relative luminance linearizes each sRGB channel: values up to 0.03928 are divided by 12.92,
    // and the rest follow the 2.4 power curve. The three channels are then weighted 0.2126, 0.7152
    // and 0.0722.
    const auto luminance = [](const QColor &colour) {
        const auto channel = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
            + 0.0722 * channel(colour.blueF());
    };
    const double lighter = std::max(luminance(first), luminance(second));
    const double darker = std::min(luminance(first), luminance(second));
    // Adding 0.05 to both luminances keeps the ratio finite for black. Black on white gives 1.05 /
    // 0.05 = 21, and equal colours give 1.
    return (lighter + 0.05) / (darker + 0.05);
}

TEST(CheckBoxPalette, AnUncheckedBoxStandsOutFromTheGround)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        const ViewEnvironment environment{scheme, false, 1.0, true};
        const QColor ground = ThemeColor::groundWindow().resolve(environment);
        QCheckBox box(QStringLiteral("Open Tallyro at login"));
        box.setStyle(fusion.get());
        box.setPalette(checkBoxPalette(framePalette(environment), environment));
        box.resize(box.sizeHint());
        QImage image(box.size(), QImage::Format_RGB32);
        // The image is filled with the ground first because render draws only the box, leaving its
        // background as the ground colour.
        image.fill(ground);
        box.render(&image, {}, {}, QWidget::DrawChildren);

        QStyleOptionButton option;
        option.initFrom(&box);
        const QRect indicator = fusion->subElementRect(QStyle::SE_CheckBoxIndicator, &option,
                                                       &box);
        const QColor border = image.pixelColor(indicator.left(), indicator.center().y());
        EXPECT_GT(contrast(border, ground), 1.8) << border.name().toStdString();
    }
}

} // namespace
} // namespace tallyro::ui
