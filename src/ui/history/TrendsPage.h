#pragma once

#include "app/TrendRange.h"
#include "history/DayRange.h"
#include "ui/frame/PageScroll.h"

#include <array>

class QGridLayout;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

class ContributorsList;
class DailyBarsChart;
class EstimateLane;
class MetricBlock;
class PageHeader;
class ParagraphText;
class UnderlineSegments;

// A look back over the 7, 30 or 90 days ending today: the period's figures, its daily bars,
// the estimate lane when the period has estimates, and the folders that changed most. The
// period length lives in the model; the page keeps no state of its own.
class TrendsPage : public PageScroll
{
    Q_OBJECT

public:
    explicit TrendsPage(app::AppModel &model, QWidget *parent = nullptr);

    // "Last 30 days · Feb 19 – Mar 20".
    static QString subtitle(app::TrendRange range, const history::DayRange &period);

    const std::array<MetricBlock *, 4> &blocks() const { return m_blocks; }
    ParagraphText *unknownDaysNote() const { return m_unknownDays; }
    DailyBarsChart *chart() const { return m_chart; }
    EstimateLane *estimateLane() const { return m_lane; }
    ContributorsList *contributors() const { return m_contributors; }
    UnderlineSegments *rangePicker() const { return m_range; }

protected:
    void environmentChanged() override;

private:
    QWidget *makeFigures();
    QWidget *makeChartSection();
    QWidget *makeContributorsSection();
    void arrange(WidthClass widthClass);
    void showPeriod();
    void showContributors();

    app::AppModel &m_model;
    PageHeader *m_header = nullptr;
    UnderlineSegments *m_range = nullptr;
    std::array<MetricBlock *, 4> m_blocks{};
    QGridLayout *m_blockGrid = nullptr;
    ParagraphText *m_unknownDays = nullptr;
    DailyBarsChart *m_chart = nullptr;
    EstimateLane *m_lane = nullptr;
    ContributorsList *m_contributors = nullptr;
};

} // namespace tallyro::ui
