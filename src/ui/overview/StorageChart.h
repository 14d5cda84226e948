#pragma once

#include "ui/foundation/ThemedWidget.h"
#include "ui/overview/ChartMapping.h"
#include "ui/overview/DayChartAxes.h"
#include "ui/overview/StorageChartModel.h"

#include <optional>

namespace tallyro::ui {

// How large the tracked files of one scope were on each day of a range: a line over a soft
// area, broken at unchecked days, with a one-sentence summary below. Pointing at the plot or
// pressing Left and Right selects a day and shows its total in a callout. Its axes are the
// trends charts' own, so in a right-to-left interface time runs from the right here too.
class StorageChart : public ThemedWidget
{
    Q_OBJECT

public:
    StorageChart(StorageChartModel::Series series, history::DayRange range, double chartHeight,
                 QWidget *parent = nullptr);

    const StorageChartModel &model() const { return m_model; }
    void setSeries(StorageChartModel::Series series, history::DayRange range);

    // The instant the selection points at; a new series is matched against it as it stands.
    const std::optional<QDateTime> &selectedDate() const { return m_selectedDate; }
    void setSelectedDate(std::optional<QDateTime> date);

    // The plot's placement at the widget's current size.
    ChartMapping mapping() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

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
    QString caption() const;
    QRectF captionRect(int width) const;
    void selectAt(double x);
    void describe();

    void paintGrid(QPainter &painter, const ChartMapping &mapping) const;
    void paintSeries(QPainter &painter, const ChartMapping &mapping) const;
    void paintSelection(QPainter &painter, const ChartMapping &mapping) const;

    StorageChartModel m_model;
    double m_chartHeight;
    std::optional<QDateTime> m_selectedDate;
};

} // namespace tallyro::ui
