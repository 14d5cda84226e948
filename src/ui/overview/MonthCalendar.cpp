#include "ui/overview/MonthCalendar.h"

#include "platform/SystemTimeZone.h"
#include "ui/foundation/TLText.h"
#include "ui/foundation/ThemeColor.h"
#include "ui/overview/DayCell.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace tallyro::ui {

namespace {

constexpr int columns = 7;

} // namespace

MonthCalendar::MonthCalendar(MonthCalendarModel::Inputs inputs, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group),
      m_model(std::move(inputs), platform::SystemTimeZone::current())
{
    setObjectName(QStringLiteral("monthCalendar"));
    // The keys go to one of the day cells, which passes the arrows on to the calendar.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    rebuildCells();
}

void MonthCalendar::setInputs(MonthCalendarModel::Inputs inputs)
{
    m_model = MonthCalendarModel(std::move(inputs), platform::SystemTimeZone::current());
    rebuildCells();
    updateGeometry();
    update();
}

DayCell *MonthCalendar::cellFor(history::LocalDay day) const
{
    for (DayCell *cell : m_cells) {
        if (cell && cell->model().day == day)
            return cell;
    }
    return nullptr;
}

void MonthCalendar::rebuildCells()
{
    setAccessibleName(tr("Storage history for ") + m_model.inputs().month.monthLabel());
    const bool cellHadFocus = isAncestorOf(QApplication::focusWidget());
    const auto &days = m_model.gridDays();
    // Cells are reused where the grid keeps a day: a selection made by a click replaces the
    // inputs while that very cell is still handling the click.
    for (std::size_t index = days.size(); index < m_cells.size(); ++index)
        retire(m_cells[index]);
    m_cells.resize(days.size(), nullptr);
    for (std::size_t index = 0; index < days.size(); ++index) {
        DayCell *&cell = m_cells[index];
        if (!days[index]) {
            retire(cell);
            cell = nullptr;
        } else if (cell) {
            cell->setModel(m_model.cell(*days[index]));
        } else {
            cell = new DayCell(m_model.cell(*days[index]), this);
            connect(cell, &DayCell::clicked, this,
                    [this, cell] { emit daySelected(cell->model().day); });
            cell->show();
        }
    }
    placeCells();
    DayCell *stop = chooseKeyboardStop();
    if (stop && cellHadFocus)
        stop->setFocus(Qt::OtherFocusReason);
}

DayCell *MonthCalendar::chooseKeyboardStop()
{
    // One stop for the whole month, like a group of radio buttons: the selected day, or the
    // first day that can be chosen when the selection lies in another month.
    DayCell *stop = nullptr;
    for (DayCell *cell : m_cells) {
        if (!cell || !cell->isEnabled())
            continue;
        if (cell->model().isSelected) {
            stop = cell;
            break;
        }
        if (!stop)
            stop = cell;
    }
    for (DayCell *cell : m_cells) {
        if (cell)
            cell->setFocusPolicy(cell == stop ? Qt::StrongFocus : Qt::NoFocus);
    }
    return stop;
}

void MonthCalendar::retire(DayCell *cell)
{
    if (!cell)
        return;
    cell->hide();
    cell->disconnect();
    cell->deleteLater();
}

double MonthCalendar::headerHeight() const
{
    return std::ceil(QFontMetricsF(textFont(TLText::caption, environment().textScale)).height());
}

double MonthCalendar::columnWidth(int width) const
{
    const double spacing = MonthCalendarModel::spacing(m_model.inputs().compact);
    return std::max(0.0, (width - (columns - 1) * spacing) / columns);
}

double MonthCalendar::rowHeight(int width) const
{
    return columnWidth(width) / DayCellMetrics::of(m_model.inputs().compact).aspectRatio;
}

int MonthCalendar::rowCount() const
{
    return int((m_model.gridDays().size() + columns - 1) / columns);
}

QSize MonthCalendar::sizeHint() const
{
    const int width = m_model.inputs().compact ? 240 : 420;
    return QSize(width, heightForWidth(width));
}

int MonthCalendar::heightForWidth(int width) const
{
    const double spacing = MonthCalendarModel::spacing(m_model.inputs().compact);
    return int(std::ceil(headerHeight() + rowCount() * (spacing + rowHeight(width))));
}

void MonthCalendar::placeCells()
{
    const double spacing = MonthCalendarModel::spacing(m_model.inputs().compact);
    const double cellWidth = columnWidth(width());
    const double cellHeight = rowHeight(width());
    for (std::size_t index = 0; index < m_cells.size(); ++index) {
        if (!m_cells[index])
            continue;
        const double x = double(index % columns) * (cellWidth + spacing);
        const double y =
            headerHeight() + spacing + double(index / columns) * (cellHeight + spacing);
        // Whole pixels, with the far edge rounded on its own so gaps stay even.
        const QPoint topLeft(int(std::round(x)), int(std::round(y)));
        const QPoint bottomRight(int(std::round(x + cellWidth)) - 1,
                                 int(std::round(y + cellHeight)) - 1);
        // Weeks run from the leading edge: right to left in a right-to-left layout.
        m_cells[index]->setGeometry(
            QStyle::visualRect(layoutDirection(), rect(), QRect(topLeft, bottomRight)));
    }
}

void MonthCalendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(textFont(TLText::caption, environment().textScale));
    painter.setPen(ThemeColor::inkSecondary().resolve(environment()));
    const double spacing = MonthCalendarModel::spacing(m_model.inputs().compact);
    const double cellWidth = columnWidth(width());
    const QStringList symbols = m_model.weekdaySymbols();
    for (int column = 0; column < columns; ++column) {
        const double x = column * (cellWidth + spacing);
        const double leading = isRightToLeft() ? width() - x - cellWidth : x;
        painter.drawText(QRectF(leading, 0, cellWidth, headerHeight()), Qt::AlignCenter,
                         symbols.value(column));
    }
}

void MonthCalendar::resizeEvent(QResizeEvent *event)
{
    ThemedWidget::resizeEvent(event);
    placeCells();
}

void MonthCalendar::keyPressEvent(QKeyEvent *event)
{
    // In a mirrored grid the day to the left is the next one.
    int key = event->key();
    if (isRightToLeft() && (key == Qt::Key_Left || key == Qt::Key_Right))
        key = key == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left;
    if (const auto day = m_model.dayForKey(key)) {
        emit daySelected(*day);
        return;
    }
    ThemedWidget::keyPressEvent(event);
}

void MonthCalendar::environmentChanged()
{
    ThemedWidget::environmentChanged();
    // Cells made before the calendar had its environment took none from it yet.
    for (DayCell *cell : m_cells) {
        if (cell)
            cell->setEnvironment(environment());
    }
    placeCells();
}

} // namespace tallyro::ui
