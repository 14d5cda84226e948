// The model's side of statement export and the mini window it owns.
#include "app/AppModel.h"

#include "app/MiniWindowController.h"
#include "app/StatementExporter.h"
#include "app/StatementRun.h"
#include "example/ExampleHistorySource.h"
#include "history/HistoryStore.h"

#include <QCoroFuture>

namespace tallyro::app {

// Names the scope for statements: "all locations" for the whole scope, the location's name when
// the history knows its ID, and otherwise "this location" for an ID not found there.
QString AppModel::scopeName() const
{
    if (m_scope.isAll())
        return tr("all locations");
    if (const auto location = m_history.location(*m_scope.locationID))
        return location->name;
    return tr("this location");
}

ExportPlan AppModel::makeExportPlan() const
{
    assertOnGuiThread();
    // The example flag travels in the plan, so the export below reads rows from the example
    // source, not the store.
    return ExportPlan::forDay(m_history, m_selectedDay, m_scope, scopeName(),
                              m_mode.is(AppMode::Kind::example));
}

ExportPlan AppModel::makePeriodExportPlan() const
{
    assertOnGuiThread();
    // The period is the days of m_range that end on the history's today in the model's calendar.
    return ExportPlan::forPeriod(m_history, daysEndingOn(m_range, m_history.today, m_calendar),
                                 m_scope, scopeName(), m_mode.is(AppMode::Kind::example));
}

QCoro::Task<> AppModel::exportStatement(
    ExportPlan plan, QString destination,
    std::shared_ptr<const history::CancellationFlag> cancellation)
{
    return exportStatementFor(this, std::move(plan), std::move(destination),
                              std::move(cancellation));
}

// Gathers everything the run needs into the request on the GUI thread (locations by ID, zone,
// store, held volumes, clock), then awaits one statement run.
QCoro::Task<> AppModel::exportStatementFor(
    QPointer<AppModel> model, ExportPlan plan, QString destination,
    std::shared_ptr<const history::CancellationFlag> cancellation)
{
    assertOnGuiThread();
    StatementRun::Request request;
    request.plan = plan;
    request.destination = destination;
    for (const history::TrackedLocation &location : model->history().locations)
        request.locations.emplace(location.id, location);
    request.zone = model->calendar();
    const std::shared_ptr<history::HistoryStore> store = model->store();
    request.recordIn = store;
    request.volumes = model->volumes().held();
    request.clock = model->clock();
    const std::shared_ptr<example::ExampleHistorySource> example = model->example();
    const std::optional<history::LocationID> &location = plan.scope.locationID;
    // Futures are named before they are awaited: temporaries inside a co_await expression
    // are not safe with every compiler we build with.
    QFuture<std::int64_t> written;
    // Picks the rows' source: the example's lists when the plan is an example and an example
    // source exists, else the store, else two empty lists.
    if (plan.isExample && example) {
        request.exampleRows = true;
        std::vector<history::FileChange> measured = example->periodChanges(plan.days, location);
        std::vector<history::FileChange> estimated;
        // Estimated changes are asked of the example only when the plan counts at least one
        // estimated file; otherwise that list stays empty.
        if (plan.estimateFiles >= 1)
            estimated = example->estimatedChangesIn(plan.days, location);
        written = StatementRun::fromLists(std::move(request), std::move(measured),
                                          std::move(estimated), cancellation);
    } else if (store) {
        written = StatementRun::fromStore(*store, std::move(request), cancellation);
    } else {
        written = StatementRun::fromLists(std::move(request), {}, {}, cancellation);
    }
    co_await written;
}

StatementExporter &AppModel::exporter()
{
    // Created on first use with the model as its Qt parent, which then deletes it; later calls
    // return the same exporter.
    if (!m_exporter)
        m_exporter = new StatementExporter(this);
    return *m_exporter;
}

MiniWindowController &AppModel::miniWindow()
{
    // Built lazily like the exporter, with the model both as its source and as its Qt parent.
    if (!m_miniWindow)
        m_miniWindow = new MiniWindowController(*this, this);
    return *m_miniWindow;
}

} // namespace tallyro::app
