#pragma once

#include "ui/foundation/ThemedWidget.h"
#include "ui/history/DailyBarsChartModel.h"
#include "ui/overview/ChartMapping.h"

#include <optional>

namespace tallyro::ui {

class DayChartAxes;

// Space added (up) and freed (down) on each day of a period, with a faint band over days
// without a check so they never read as days without change. Pointing at a day, or Left and
// Right, selects it and shows its figures in a callout kept inside the chart.
class DailyBarsChart : public ThemedWidget
{
    Q_OBJECT

public:
    static constexpr int chartHeight = 240;

    explicit DailyBarsChart(DailyBarsChartModel model, QWidget *parent = nullptr);

    const DailyBarsChartModel &model() const { return m_model; }
    // A selected instant that falls on no day of the new model selects nothing.
    void setModel(DailyBarsChartModel model);

    const std::optional<QDateTime> &selectedDate() const { return m_selectedDate; }
    void setSelectedDate(std::optional<QDateTime> date);
    ChartMapping mapping() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void selectedDateChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    DayChartAxes axes() const;
    ChartMapping mappingFor(const DayChartAxes &chartAxes) const;
    void paintEntries(QPainter &painter, const ChartMapping &mapping) const;
    void paintSelection(QPainter &painter, const ChartMapping &mapping) const;

    DailyBarsChartModel m_model;
    std::optional<QDateTime> m_selectedDate;
};

} // namespace tallyro::ui
