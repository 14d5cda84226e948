#pragma once

#include "ui/foundation/Themed.h"
#include "ui/overview/DayCellModel.h"

#include <QAbstractButton>

namespace tallyro::ui {

// One day of the month calendar as a button: its fill tells the day's state and net change,
// further layers mark estimates, unchecked and partly checked days, today, the pointer and
// the selection. Colours are resolved when painting, so a change of appearance repaints it.
class DayCell : public Themed<QAbstractButton>
{
    Q_OBJECT

public:
    explicit DayCell(DayCellModel model, QWidget *parent = nullptr);

    const DayCellModel &model() const { return m_model; }
    void setModel(DayCellModel model);
    bool isHovering() const { return m_hovering; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The selection is the calendar's to change, not a click's.
    void nextCheckState() override {}

private:
    void describe();

    DayCellModel m_model;
    bool m_hovering = false;
};

} // namespace tallyro::ui
