/*
 * Builds the storage-over-time card: a title row with a range picker, a caption line and a
 * StorageChart, all fed from the shared app model. Choosing a range only writes it to the model;
 * the model's rangeChanged, like historyChanged and scopeChanged, then calls showSeries, which
 * resyncs the picker and rebuilds the chart's series for the period ending on the history's today.
 */
#include "ui/overview/StorageOverTimeCard.h"

#include "app/AppModel.h"
#include "ui/foundation/SectionTitle.h"
#include "ui/foundation/UnderlineSegments.h"
#include "ui/overview/StorageChart.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallyro::ui {

namespace {

std::vector<UnderlineSegments::Option> rangeOptions()
{
    std::vector<UnderlineSegments::Option> options;
    // Option values are the range enum stored as an int, which the picker handler and showSeries
    // convert back and forth.
    for (const app::TrendRange range : app::allTrendRanges)
        options.push_back({QVariant::fromValue(int(range)),
                           StorageOverTimeCard::rangeTitle(range)});
    return options;
}

} // namespace

StorageOverTimeCard::StorageOverTimeCard(app::AppModel &model, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group),
      m_model(model),
      m_range(new UnderlineSegments(rangeOptions(), tr("Time range"))),
      m_chart(new StorageChart({}, period(model.history(), model.range(), model.calendar()),
                               chartHeight))
{
    setObjectName(u"card.storageOverTime"_qs);
    setAccessibleName(tr("Storage over time"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(new SectionTitle(tr("Storage over time")));
    titleRow->addStretch();
    titleRow->addSpacing(8);
    titleRow->addWidget(m_range);
    column->addLayout(titleRow);
    auto *caption = new StyledText(tr("Tracked files · total size"), TLText::caption);
    caption->setColor(ThemeColor::inkSecondary());
    column->addWidget(caption);
    column->addWidget(m_chart);
    column->addStretch();

    m_range->setObjectName(u"overview-range"_qs);
    connect(m_range, &UnderlineSegments::selectionChosen, this, [this](const QVariant &value) {
        // value.toInt() undoes the int stored by rangeOptions; the chart waits for rangeChanged
        // rather than updating here.
        m_model.setRange(app::TrendRange(value.toInt()));
    });
    // All three signals share one slot, since each can change the series or the period.
    for (const auto changed : {&app::AppModel::historyChanged, &app::AppModel::scopeChanged,
                               &app::AppModel::rangeChanged})
        connect(&m_model, changed, this, &StorageOverTimeCard::showSeries);
    showSeries();
}

history::DayRange StorageOverTimeCard::period(const history::HistorySnapshot &history,
                                              app::TrendRange range, const QTimeZone &zone)
{
    // Built from history.today, so the period ends on the snapshot's today whatever day the user
    // has selected.
    return app::daysEndingOn(range, history.today, zone);
}

QString StorageOverTimeCard::rangeTitle(app::TrendRange range)
{
    return tr("%1 days").arg(app::lengthInDays(range));
}

void StorageOverTimeCard::showSeries()
{
    const history::HistorySnapshot &history = m_model.history();
    const history::DayRange days = period(history, m_model.range(), m_model.calendar());
    // Keeps the picker matching a range the model received from elsewhere.
    m_range->setSelection(QVariant::fromValue(int(m_model.range())));
    // Asks for every day from the period's first through its last in the model's calendar, for the
    // current scope; days the series lacks split the line into segments.
    m_chart->setSeries(history.trackedSeries(
                           days.lowerBound.daysThrough(days.upperBound, m_model.calendar()),
                           m_model.scope()),
                       days);
}

} // namespace tallyro::ui
