/*
 * A checkable day button that paints itself from a DayCellModel. It draws the fill, optional
 * hatching and a bottom band, then borders and a partial-corner marker, and finally the day number
 * on top. setModel replaces the model, and describe() copies the model's name, enabled and checked
 * state, accessible text and tooltip onto the widget. Hover is tracked here and passed to the
 * model's layers. Arrow keys go on to the parent.
 */
#include "ui/overview/DayCell.h"

#include "ui/foundation/OwnAccessibility.h"
#include "ui/foundation/TLText.h"
#include "ui/overview/CellMarks.h"
#include "ui/overview/PartialCorner.h"

#include <QKeyEvent>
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
    // The calendar makes one of its cells the keyboard's stop.
    setFocusPolicy(Qt::NoFocus);
    // Checked stands for selected, so assistive technology can tell the selected day.
    setCheckable(true);
    exposeAsChoice(*this);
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
    // Clearing hover stops a cell that becomes disabled under the pointer from still drawing as
    // hovered.
    if (!isEnabled())
        m_hovering = false;
}

QSize DayCell::sizeHint() const
{
    const DayCellMetrics metrics = m_model.metrics();
    // The height is twice the scaled number size, and the width follows the aspect ratio. Example:
    // size 12, scale 1 and ratio 1.5 give a height of 24 and a width of 36.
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

void DayCell::keyPressEvent(QKeyEvent *event)
{
    // Arrow keys move the selection, which is the calendar's to do.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // An ignored key event goes on to the parent widget.
        event->ignore();
        return;
    default:
        Themed<QAbstractButton>::keyPressEvent(event);
    }
}

void DayCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ViewEnvironment &env = environment();
    const QRectF cell(rect());
    const DayCellMetrics metrics = m_model.metrics();
    const DayCellLayers layers = m_model.layers(m_hovering);

    // Layers paint from bottom to top in this order, so the number ends up above every mark.
    painter.fillRect(cell, m_model.fillColor().resolve(env, m_model.fillOpacity()));

    // The band uses the full growth fill, while hatching across the whole cell is lighter at 55
    // percent.
    const QColor hatchColor = ThemeColor::growthFill().resolve(env);
    if (layers.hatching)
        strokeHatching(painter, cell, metrics.hatchingSpacing,
                       ThemeColor::growthFill().resolve(env, hatchingOpacity));
    if (layers.alsoEstimatedBand) {
        const QRectF band(cell.left(), cell.bottom() - metrics.bandHeight, cell.width(),
                          metrics.bandHeight);
        strokeHatching(painter, band, alsoEstimatedSpacing, hatchColor);
    }
    if (layers.noCheckBorder)
        strokeCellBorder(painter, cell, ThemeColor::rule().resolve(env), 1, true);
    // Today's border is thicker and solid; where several borders apply, each later one draws over
    // the ones before it.
    if (layers.todayBorder)
        strokeCellBorder(painter, cell, ThemeColor::ink().resolve(env), 1.5, false);
    if (layers.hoverBorder)
        strokeCellBorder(painter, cell, ThemeColor::inkSecondary().resolve(env), 1, false);
    if (layers.partialMarker) {
        // The marker is a square of markerSide in the top-right corner.
        const QRectF marker(cell.right() - metrics.markerSide, cell.top(), metrics.markerSide,
                            metrics.markerSide);
        painter.fillPath(partialCornerPath(marker), m_model.partialMarkerColor().resolve(env));
    }

    // Monospaced digits give the numbers of different days the same width.
    painter.setFont(applicationFont(metrics.numberSize * env.textScale,
                                    m_model.numberIsBold() ? QFont::Bold : QFont::Medium,
                                    TextWidth::monospacedDigits));
    painter.setPen(m_model.numberColor().resolve(env));
    painter.drawText(cell, Qt::AlignCenter, m_model.numberText());
}

} // namespace tallyro::ui
