#pragma once

#include "app/TrendRange.h"
#include "history/DayRange.h"
#include "history/HistorySnapshot.h"
#include "ui/foundation/ThemedWidget.h"

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

class StorageChart;
class UnderlineSegments;

// The tracked size of the scope over the last 7, 30 or 90 days, ending today whatever day is
// selected. The period is the model's, shared with the trends page.
class StorageOverTimeCard : public ThemedWidget
{
    Q_OBJECT

public:
    static constexpr double chartHeight = 220;

    explicit StorageOverTimeCard(app::AppModel &model, QWidget *parent = nullptr);

    static history::DayRange period(const history::HistorySnapshot &history,
                                    app::TrendRange range, const QTimeZone &zone);
    static QString rangeTitle(app::TrendRange range);
    StorageChart *chart() const { return m_chart; }
    UnderlineSegments *rangePicker() const { return m_range; }

private:
    void showSeries();

    app::AppModel &m_model;
    UnderlineSegments *m_range;
    StorageChart *m_chart;
};

} // namespace tallyro::ui
