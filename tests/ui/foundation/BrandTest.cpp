#include "ui/foundation/BrandLockup.h"
#include "ui/foundation/CapacityIllustration.h"
#include "ui/foundation/TLText.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace tallyro::ui;

namespace {

// The box of pixels the illustration touched in a transparent canvas of `size`.
QRect drawnArea(const QSize &size)
{
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    CapacityIllustration::paint(painter, size, ViewEnvironment{ColorScheme::dark});
    painter.end();
    QRect area;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (qAlpha(canvas.pixel(x, y)) != 0)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// The columns a lockup paints when it is given more room than it asks for.
int paintedRight(BrandLockup &lockup)
{
    lockup.resize(lockup.sizeHint() + QSize(40, 0));
    QImage canvas(lockup.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    lockup.render(&canvas, {}, {}, QWidget::RenderFlags());
    int right = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = right + 1; x < canvas.width(); ++x) {
            if (qAlpha(canvas.pixel(x, y)) != 0)
                right = x;
        }
    }
    return right;
}

} // namespace

TEST(CapacityIllustration, StaysCentredInAnyProportion)
{
    // The drawing lands where it lands in its own proportion, moved by half the extra room.
    const QRect natural = drawnArea(QSize(260, 240));
    EXPECT_EQ(drawnArea(QSize(520, 240)), natural.translated(130, 0));
    EXPECT_EQ(drawnArea(QSize(260, 480)), natural.translated(0, 120));
}

TEST(BrandLockup, MarkAndWordmarkScaleButSpacingDoesNot)
{
    EXPECT_DOUBLE_EQ(BrandLockup::markSide(1.0), 22);
    EXPECT_DOUBLE_EQ(BrandLockup::markSide(1.25), 27.5);
    const QFont font = BrandLockup::wordmarkFont(1.25);
    EXPECT_NEAR(logicalSize(font), 23.75, 1e-9);
    EXPECT_NEAR(font.letterSpacing(), 0.6, 1.0 / 64); // Qt keeps 1/64 steps
    EXPECT_EQ(BrandLockup().accessibleName(), "Tallyro");
}

TEST(BrandLockup, AsksForTheWholeWordmark)
{
    // The two halves are drawn apart, so the pair "LY" is not kerned as in one word.
    for (const double scale : {1.0, 1.12, 1.25}) {
        BrandLockup lockup;
        lockup.setEnvironment({ColorScheme::dark, false, scale, true});
        EXPECT_LT(paintedRight(lockup), lockup.sizeHint().width()) << "text scale " << scale;
    }
}
