/*
 * Builds the trends page: a range picker in the header, four figure blocks with a note on
 * unchecked days, a daily bars chart with its key, an estimate lane and a list of the largest
 * contributors. showPeriod recomputes the subtitle, figures, chart and lane from the model's
 * history, scope and range whenever any of them changes. Contributors refresh on their own signal
 * and when the environment changes. A change of width class regrids the blocks.
 */
#include "ui/history/TrendsPage.h"

#include "app/AppModel.h"
#include "app/ExportButton.h"
#include "ui/activity/ContributorsList.h"
#include "ui/foundation/SectionTitle.h"
#include "ui/foundation/UnderlineSegments.h"
#include "ui/frame/PageHeader.h"
#include "ui/frame/ParagraphText.h"
#include "ui/frame/ScopePicker.h"
#include "ui/history/BareColumn.h"
#include "ui/history/DailyBarsChart.h"
#include "ui/history/EstimateLane.h"
#include "ui/history/MetricBlock.h"
#include "ui/history/SwatchKey.h"
#include "ui/history/TrendsFigures.h"

#include <QGridLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace tallyro::ui {

namespace {

constexpr int blockSpacing = 12;
constexpr int contributorsMaxWidth = 760;

// The same list of days feeds both the chart and the lane, so they always cover the same period.
std::vector<history::LocalDay> daysOf(const history::DayRange &period, const QTimeZone &zone)
{
    return period.lowerBound.daysThrough(period.upperBound, zone);
}

} // namespace

TrendsPage::TrendsPage(app::AppModel &model, QWidget *parent)
    : PageScroll(parent), m_model(model)
{
    setObjectName(u"page.trends"_qs);
    std::vector<UnderlineSegments::Option> options;
    // There is one option per range, labelled with its length and carrying the range's integer
    // value.
    for (const app::TrendRange range : app::allTrendRanges)
        options.push_back({QVariant::fromValue(int(range)),
                           tr("%1 days").arg(app::lengthInDays(range))});
    m_range = new UnderlineSegments(options, tr("Time range"));
    m_range->setObjectName(u"trends-range"_qs);
    connect(m_range, &UnderlineSegments::selectionChosen, this, [this](const QVariant &value) {
        // The choice is only written to the model; rangeChanged then runs showPeriod, which sets
        // the selection back on the control.
        m_model.setRange(app::TrendRange(value.toInt()));
    });
    m_header = new PageHeader(tr("Trends"), {},
                              {m_range, new ScopePicker(model),
                               new app::ExportButton(model, true)});
    addSection(m_header);
    addSection(makeFigures());
    addSection(makeChartSection());
    // The lane and the chart start with no days; showPeriod, called at the end of the constructor,
    // gives them the real period.
    m_lane = new EstimateLane(
        EstimateLaneModel(m_model.history(), {}, m_model.scope(), m_model.calendar()));
    addSection(m_lane);
    addSection(makeContributorsSection());

    for (const auto changed : {&app::AppModel::historyChanged, &app::AppModel::scopeChanged,
                               &app::AppModel::rangeChanged})
        connect(&m_model, changed, this, &TrendsPage::showPeriod);
    connect(&m_model, &app::AppModel::periodContributorsChanged, this,
            &TrendsPage::showContributors);
    connect(this, &PageScroll::widthClassChanged, this, &TrendsPage::arrange);
    // The blocks only enter the grid in arrange, so it must run before they can show.
    arrange(widthClass());
    showPeriod();
    showContributors();
}

QString TrendsPage::subtitle(app::TrendRange range, const history::DayRange &period)
{
    // The subtitle gives the range's length in the locale's number format and the period's first
    // and last days in short form.
    return tr("Last %1 days · %2 – %3")
        .arg(QLocale().toString(qlonglong(app::lengthInDays(range))),
             period.lowerBound.shortLabel(), period.upperBound.shortLabel());
}

QWidget *TrendsPage::makeFigures()
{
    auto *figures = new QWidget;
    auto *column = bareColumn(figures, 8);
    m_blockGrid = new QGridLayout;
    m_blockGrid->setSpacing(blockSpacing);
    // The blocks are created here but placed by arrange, which knows the width class.
    for (MetricBlock *&block : m_blocks)
        block = new MetricBlock;
    column->addLayout(m_blockGrid);
    m_unknownDays = new ParagraphText({}, TLText::caption, ThemeColor::inkSecondary());
    m_unknownDays->setObjectName(u"trends-unknown-days"_qs);
    column->addWidget(m_unknownDays);
    return figures;
}

QWidget *TrendsPage::makeChartSection()
{
    auto *section = new QWidget;
    auto *column = bareColumn(section, 12);
    column->addWidget(new SectionTitle(tr("Daily changes")));
    m_chart = new DailyBarsChart(
        DailyBarsChartModel(m_model.history(), {}, m_model.scope(), m_model.calendar()));
    auto *chartColumn = new QVBoxLayout;
    chartColumn->setSpacing(8);
    chartColumn->addWidget(m_chart);
    // The key uses the same fills as the chart; the unchecked days are shown in the rule colour at
    // 0.35 opacity.
    chartColumn->addWidget(new SwatchKey({{ThemeColor::growthFill(), 1, tr("Space added")},
                                          {ThemeColor::reductionFill(), 1, tr("Space freed")},
                                          {ThemeColor::rule(), 0.35, tr("No check")}}));
    column->addLayout(chartColumn);
    return section;
}

QWidget *TrendsPage::makeContributorsSection()
{
    auto *section = new QWidget;
    auto *column = bareColumn(section, 12);
    column->addWidget(new SectionTitle(tr("Largest contributors")));
    column->addWidget(new ParagraphText(tr("Folders with the biggest net change in this period"),
                                        TLText::caption, ThemeColor::inkSecondary()));
    m_contributors = new ContributorsList([this](const history::FolderRef &folder) {
        // Choosing a contributor opens the activity view on that folder with every direction
        // shown.
        m_model.showActivity(history::DirectionFilter::all, folder);
    });
    m_contributors->setMaximumWidth(contributorsMaxWidth);
    column->addWidget(m_contributors);
    return section;
}

void TrendsPage::arrange(WidthClass widthClass)
{
    // Narrow pages show two rows of two blocks, wider ones a single row of four.
    const int perRow = widthClass == WidthClass::narrow ? 2 : 4;
    for (std::size_t index = 0; index < m_blocks.size(); ++index) {
        // Each block is removed before it is added again, so it sits in the grid only once. The
        // third block, at index 2, goes to row 1, column 0 when narrow and to row 0, column 2
        // otherwise.
        m_blockGrid->removeWidget(m_blocks[index]);
        m_blockGrid->addWidget(m_blocks[index], int(index) / perRow, int(index) % perRow);
    }
    // Columns beyond perRow get no stretch, so in narrow mode the empty third and fourth columns
    // take no width.
    for (int column = 0; column < 4; ++column)
        m_blockGrid->setColumnStretch(column, column < perRow ? 1 : 0);
}

void TrendsPage::showPeriod()
{
    const history::HistorySnapshot &snapshot = m_model.history();
    const QTimeZone &zone = m_model.calendar();
    // The period is the range's length in days, ending on today in the calendar zone.
    const history::DayRange period = app::daysEndingOn(m_model.range(), snapshot.today, zone);
    const std::vector<history::LocalDay> days = daysOf(period, zone);
    // This keeps the control in step when the range changes from outside the page.
    m_range->setSelection(QVariant::fromValue(int(m_model.range())));
    m_header->setSubtitle(subtitle(m_model.range(), period));

    const TrendsFigures figures =
        TrendsFigures::of(snapshot.periodTotals(period, m_model.scope(), zone));
    for (std::size_t index = 0; index < m_blocks.size(); ++index)
        m_blocks[index]->setBlock(figures.blocks[index]);
    m_unknownDays->setText(figures.unknownDaysNote.value_or(QString()));
    m_unknownDays->setVisible(figures.unknownDaysNote.has_value());

    m_chart->setModel(DailyBarsChartModel(snapshot, days, m_model.scope(), zone));
    // The lane is hidden when no day of the period carries an estimate, but it is still given the
    // current model.
    m_lane->setVisible(EstimateLaneModel::isShown(snapshot, period, m_model.scope(), zone));
    m_lane->setModel(EstimateLaneModel(snapshot, days, m_model.scope(), zone));
}

void TrendsPage::environmentChanged()
{
    // The contributors list hands its rows its own environment when it is filled: it is
    // given the page's and filled again.
    showContributors();
    PageScroll::environmentChanged();
}

void TrendsPage::showContributors()
{
    // The rows take the environment when the list is filled, so it must be shared before
    // setContributors.
    shareEnvironment(*this, m_contributors);
    m_contributors->setContributors(m_model.history(), m_model.periodContributors(),
                                    tr("No changes recorded in this period."));
}

} // namespace tallyro::ui
