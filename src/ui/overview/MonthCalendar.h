#pragma once

#include "ui/foundation/ThemedWidget.h"
#include "ui/overview/MonthCalendarModel.h"

#include <vector>

namespace tallyro::ui {

class DayCell;

// One month of history as a grid of day cells under a weekday header. A click on a day or an
// arrow key asks for a selection through daySelected; the month shown changes only when the
// caller gives new inputs.
class MonthCalendar : public ThemedWidget
{
    Q_OBJECT

public:
    explicit MonthCalendar(MonthCalendarModel::Inputs inputs, QWidget *parent = nullptr);

    const MonthCalendarModel &model() const { return m_model; }
    void setInputs(MonthCalendarModel::Inputs inputs);
    // The cell of a day of the shown month, or none.
    DayCell *cellFor(history::LocalDay day) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void daySelected(history::LocalDay day);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void environmentChanged() override;

private:
    double headerHeight() const;
    double columnWidth(int width) const;
    double rowHeight(int width) const;
    int rowCount() const;
    void rebuildCells();
    DayCell *chooseKeyboardStop();
    // Hidden now, deleted once control returns to the event loop.
    static void retire(DayCell *cell);
    void placeCells();

    MonthCalendarModel m_model;
    std::vector<DayCell *> m_cells; // one per grid entry, none for blanks
};

} // namespace tallyro::ui
