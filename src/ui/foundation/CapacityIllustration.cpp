/*
 * Paints a decorative stack of three slabs over a target from path strings on a fixed grid, parsed
 * once and fitted into the given size. Thin strokes are divided by the fit's scale so they stay
 * one device pixel wide. Slabs are drawn from the bottom up, so each upper slab covers the one
 * below, and only the top one gets a brand-coloured indicator. Height follows width by the grid's
 * ratio.
 */
#include "ui/foundation/CapacityIllustration.h"

#include "ui/foundation/GridShape.h"
#include "ui/foundation/SVGPath.h"
#include "ui/foundation/ThemeColor.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

namespace tallyro::ui {

namespace {

// The order of the parts indexes the path array and must match the order of the strings in
// parts(); partCount stays last as the count.
enum Part {
    outerFrame,
    axes,
    cornerTicks,
    shadow,
    slabSide,
    slabTop,
    slabIndicator,
    targetOutline,
    targetRing,
    targetCentre,
    partCount,
};

// A function-local static, so the strings are parsed on first use and then shared by every paint.
const std::array<QPainterPath, partCount> &parts()
{
    // Parsed once; a string that does not parse only loses its own element.
    static const std::array<QPainterPath, partCount> paths = [] {
        const std::array<const char *, partCount> texts{
            "M130 12 L238 74 V174 L130 236 L22 174 V74 Z",
            "M130 12 L130 236 M22 74 L238 174 M238 74 L22 174",
            "M14 87 V68 L31 58 M229 58 L246 68 V87 M14 156 V175 L31 185 M229 185 L246 175 V156",
            "M130 199 L208 154 L130 109 L52 154 Z",
            "M54 96 L130 140 L206 96 V113 L130 157 L54 113 Z",
            "M130 52 L206 96 L130 140 L54 96 Z",
            "M68 113 L88 125 M93 128 L100 132",
            "M130 71 L173 96 L130 121 L87 96 Z",
            "M130 81 L156 96 L130 111 L104 96 Z",
            "M130 90 L140 96 L130 102 L120 96 Z",
        };
        std::array<QPainterPath, partCount> parsed;
        for (std::size_t index = 0; index < texts.size(); ++index)
            parsed[index] = SVGPath::parseOrEmpty(QString::fromLatin1(texts[index]));
        return parsed;
    }();
    return paths;
}

// The slabs from the bottom one up, by their vertical shift on the grid.
constexpr std::array<double, 3> slabOffsets{44, 21, -2};

} // namespace

CapacityIllustration::CapacityIllustration(QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::decorative)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CapacityIllustration::paint(QPainter &painter, const QSizeF &size,
                                 const ViewEnvironment &environment)
{
    const std::array<QPainterPath, partCount> &paths = parts();
    const QTransform fit = GridShape::fit(grid, QRectF(QPointF(0, 0), size));
    // A fit with zero or negative scale, as an empty size may give, draws nothing; that also keeps
    // the hairline width from dividing by zero.
    const double scale = fit.m11();
    if (scale <= 0)
        return;
    // One device pixel in grid units: at scale 2 a hairline is 0.5 grid units wide.
    const double hairline = 1 / scale;
    const auto color = [&environment](ThemeColor theme, double opacity = 1.0) {
        return theme.resolve(environment, opacity);
    };
    const auto stroke = [&painter, &paths](Part part, const QColor &color, double width) {
        painter.strokePath(paths[part], QPen(color, width));
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Combined with the painter's current transform rather than replacing it, so a caller's own
    // transform still applies.
    painter.setTransform(fit, true);
    stroke(outerFrame, color(ThemeColor::reductionFill(), 0.12), hairline);
    stroke(axes, color(ThemeColor::reductionFill(), 0.09), hairline);
    stroke(cornerTicks, color(ThemeColor::reductionFill(), 0.35), 1.5);
    painter.fillPath(paths[shadow], color(ThemeColor::brand(), 0.12));
    for (double offset : slabOffsets) {
        painter.save();
        // The same slab paths are moved down by each offset in turn: 44, then 21, then -2.
        painter.translate(0, offset);
        painter.fillPath(paths[slabSide], color(ThemeColor::illustrationSide()));
        stroke(slabSide, color(ThemeColor::slate()), hairline);
        painter.fillPath(paths[slabTop], color(ThemeColor::illustrationTop()));
        stroke(slabTop, color(ThemeColor::slate()), hairline);
        // The top slab is the one whose offset equals the last entry, -2.
        const bool top = offset == slabOffsets.back();
        stroke(slabIndicator, color(top ? ThemeColor::brand() : ThemeColor::reductionFill()), 3);
        painter.restore();
    }
    // The target is drawn last so it lies over the slabs.
    stroke(targetOutline, color(ThemeColor::brand()), 1.5);
    painter.fillPath(paths[targetRing], color(ThemeColor::brand(), 0.24));
    painter.fillPath(paths[targetCentre], color(ThemeColor::brand()));
    painter.restore();
}

QSize CapacityIllustration::sizeHint() const
{
    return grid.toSize();
}

bool CapacityIllustration::hasHeightForWidth() const
{
    return true;
}

int CapacityIllustration::heightForWidth(int width) const
{
    // Keeps the grid's proportions: a width of 130 gives 130 × 240 / 260 = 120.
    return int(std::lround(width * grid.height() / grid.width()));
}

void CapacityIllustration::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, size(), environment());
}

} // namespace tallyro::ui
