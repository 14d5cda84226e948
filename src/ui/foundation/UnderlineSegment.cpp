/*
 * A tab-like button for a segmented row. Its selection is shown by a background and an underline
 * that fade in and out. The row calls setSelected(), and the checked state only reports selection
 * to assistive technology, because nextCheckState() is empty. The animation moves m_presence
 * between 0 and 1, and paintEvent uses that value as the opacity of both fills, while the title
 * colour switches at once.
 */
#include "ui/foundation/UnderlineSegment.h"

#include "ui/foundation/OwnAccessibility.h"
#include "ui/foundation/TLText.h"
#include "ui/foundation/ThemeColor.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tallyro::ui {

namespace {

constexpr double horizontalPadding = 10;
constexpr double verticalPadding = 5;

QEasingCurve easeOut()
{
    // The standard ease-out timing curve: cubic Bézier (0, 0), (0.58, 1).
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

} // namespace

UnderlineSegment::UnderlineSegment(const QString &title, QWidget *parent)
    : Themed<QAbstractButton>(parent)
{
    setText(title);
    setAccessibleName(title);
    // Checked carries the selected state to assistive technology; clicks never toggle it,
    // the row decides.
    setCheckable(true);
    exposeAsChoice(*this);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The duration is given in seconds, but QVariantAnimation takes whole milliseconds, so the
    // value is converted and truncated.
    m_animation.setDuration(int(animationSeconds * 1000));
    m_animation.setEasingCurve(easeOut());
    // Each animation step stores the current presence and repaints.
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_presence = value.toDouble();
        update();
    });
}

void UnderlineSegment::setSelected(bool selected, bool animated)
{
    setChecked(selected);
    const double target = selected ? 1.0 : 0.0;
    // Stopping first lets a reversal mid-fade start from the current presence instead of jumping.
    // Deselecting at presence 0.4 fades from 0.4 to 0.
    m_animation.stop();
    // The animation is skipped when none is wanted or when the presence is already at its target.
    if (!animated || m_presence == target) {
        m_presence = target;
        update();
        return;
    }
    m_animation.setStartValue(m_presence);
    m_animation.setEndValue(target);
    m_animation.start();
}

QFont UnderlineSegment::titleFont() const
{
    QFont font = textFont(TLText::secondary, environment().textScale);
    font.setWeight(QFont::DemiBold);
    return font;
}

QSize UnderlineSegment::sizeHint() const
{
    const QFontMetricsF metrics(titleFont());
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()) + 2 * horizontalPadding)),
                 int(std::ceil(metrics.height() + 2 * verticalPadding)));
}

QSize UnderlineSegment::minimumSizeHint() const
{
    return sizeHint();
}

// Empty, so a click emits its signals without changing the checked state; only setSelected()
// changes it.
void UnderlineSegment::nextCheckState() {}

void UnderlineSegment::paintEvent(QPaintEvent *)
{
    const ViewEnvironment &look = environment();
    QPainter painter(this);
    const QRectF area = rect();
    // At presence 0 both the background and the underline are fully transparent, so an unselected
    // segment shows only its title.
    painter.fillRect(area, ThemeColor::surfaceHover().resolve(look, m_presence));
    const QRectF underline(area.left(), area.bottom() - underlineHeight, area.width(),
                           underlineHeight);
    painter.fillRect(underline, ThemeColor::ink().resolve(look, m_presence));
    painter.setFont(titleFont());
    const ThemeColor ink = isSelected() ? ThemeColor::ink() : ThemeColor::inkSecondary();
    painter.setPen(ink.resolve(look));
    painter.drawText(area.adjusted(horizontalPadding, verticalPadding, -horizontalPadding,
                                   -verticalPadding),
                     Qt::AlignCenter, text());
}

} // namespace tallyro::ui
