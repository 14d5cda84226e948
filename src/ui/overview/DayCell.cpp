#include "ui/overview/DayCell.h"

#include "ui/foundation/TLText.h"
#include "ui/overview/Hatching.h"
#include "ui/overview/PartialCorner.h"

#include <QPainter>

#include <cmath>

namespace tallyro::ui {

namespace {

constexpr double alsoEstimatedSpacing = 3;
constexpr double hatchingOpacity = 0.55;

} // namespace

DayCell::DayCell(DayCellModel model, QWidget *parent)
    : Themed<QAbstractButton>(parent), m_model(std::move(model))
{
    setFocusPolicy(Qt::NoFocus);
    // Checked stands for selected, so assistive technology can tell the selected day.
    setCheckable(true);
    describe();
}

void DayCell::setModel(DayCellModel model)
{
    m_model = std::move(model);
    describe();
    update();
}

void DayCell::describe()
{
    setObjectName(QStringLiteral("dayCell-") + m_model.day.description());
    setEnabled(m_model.isEnabled());
    setChecked(m_model.isSelected);
    const QString text = m_model.accessibilityText();
    setAccessibleName(text);
    setToolTip(text);
    if (!isEnabled())
        m_hovering = false;
}

QSize DayCell::sizeHint() const
{
    const DayCellMetrics metrics = m_model.metrics();
    const int height = int(std::ceil(2 * metrics.numberSize * environment().textScale));
    return QSize(int(std::ceil(height * metrics.aspectRatio)), height);
}

void DayCell::enterEvent(QEnterEvent *event)
{
    m_hovering = true;
    update();
    QAbstractButton::enterEvent(event);
}

void DayCell::leaveEvent(QEvent *event)
{
    m_hovering = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void DayCell::strokeBorder(QPainter &painter, const QColor &color, double width,
                           bool dashed) const
{
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    if (dashed)
        pen.setDashPattern({2 / width, 2 / width});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double inset = width / 2;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

void DayCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ViewEnvironment &env = environment();
    const QRectF cell(rect());
    const DayCellMetrics metrics = m_model.metrics();
    const DayCellLayers layers = m_model.layers(m_hovering);

    painter.fillRect(cell, m_model.fillColor().resolve(env, m_model.fillOpacity()));

    const QPen hatchPen(ThemeColor::growthFill().resolve(env), 1);
    if (layers.hatching) {
        painter.save();
        painter.setClipRect(cell);
        painter.setOpacity(hatchingOpacity);
        painter.strokePath(Hatching(metrics.hatchingSpacing).path(cell), hatchPen);
        painter.restore();
    }
    if (layers.alsoEstimatedBand) {
        const QRectF band(cell.left(), cell.bottom() - metrics.bandHeight, cell.width(),
                          metrics.bandHeight);
        painter.save();
        painter.setClipRect(band);
        painter.strokePath(Hatching(alsoEstimatedSpacing).path(band), hatchPen);
        painter.restore();
    }
    if (layers.noCheckBorder)
        strokeBorder(painter, ThemeColor::rule().resolve(env), 1, true);
    if (layers.todayBorder)
        strokeBorder(painter, ThemeColor::ink().resolve(env), 1.5, false);
    if (layers.hoverBorder)
        strokeBorder(painter, ThemeColor::inkSecondary().resolve(env), 1, false);
    if (layers.partialMarker) {
        const QRectF marker(cell.right() - metrics.markerSide, cell.top(), metrics.markerSide,
                            metrics.markerSide);
        painter.fillPath(partialCornerPath(marker), m_model.partialMarkerColor().resolve(env));
    }

    painter.setFont(applicationFont(metrics.numberSize * env.textScale,
                                    m_model.numberIsBold() ? QFont::Bold : QFont::Medium,
                                    TextWidth::monospacedDigits));
    painter.setPen(m_model.numberColor().resolve(env));
    painter.drawText(cell, Qt::AlignCenter, m_model.numberText());
}

} // namespace tallyro::ui
