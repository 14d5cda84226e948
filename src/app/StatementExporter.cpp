/*
 * Runs statement exports and tracks them. exportStatement asks for a destination, records a
 * Writing made of a cancellation flag and an ended future, and starts awaitRun. awaitRun reports
 * success or failure and removes the Writing when the run ends. cancelAndWait raises every flag
 * and then waits on the ended futures.
 */
#include "app/StatementExporter.h"

#include "app/ExportTexts.h"
#include "app/StorageStatement.h"
#include "history/CancellationError.h"

#include <QCoroFuture>

namespace tallyro::app {

void StatementExporter::setPlan(std::optional<ExportPlan> plan, QWidget *opener)
{
    // The opener is replaced only when a plan is set; clearing the plan keeps the last opener.
    if (plan)
        m_opener = opener;
    m_plan = std::move(plan);
    emit planChanged();
}

QWidget *StatementExporter::openerWindow() const
{
    return m_opener ? m_opener->window() : nullptr;
}

void StatementExporter::setFinished(std::optional<QString> destination)
{
    // Equal values, two empty ones included, emit nothing.
    if (m_finished == destination)
        return;
    m_finished = std::move(destination);
    emit finishedChanged();
}

void StatementExporter::setFailure(std::optional<QString> failure)
{
    if (m_failure == failure)
        return;
    m_failure = std::move(failure);
    emit failureChanged();
}

void StatementExporter::startWriting(Writing writing)
{
    m_writing.push_back(std::move(writing));
    // isWritingChanged fires only when the list goes from empty to one writing, and from some
    // writing back to none.
    if (m_writing.size() == 1)
        emit isWritingChanged();
}

void StatementExporter::stopWriting(const history::CancellationFlag &cancellation)
{
    std::erase_if(m_writing, [&cancellation](const Writing &writing) {
        // Matched by flag address, since each export gets a flag of its own.
        return writing.cancellation.get() == &cancellation;
    });
    if (m_writing.empty())
        emit isWritingChanged();
}

void StatementExporter::exportStatement(ExportPlan plan, ExportPrompts &prompts, Run run)
{
    // Any pending plan is cleared before the prompt opens.
    setPlan(std::nullopt);
    const std::optional<QString> destination = prompts.chooseDestination(
        StorageStatement::fileName(plan.days.upperBound, plan.isExample), plan.summary());
    // A cancelled or empty choice ends the export here, before any writing is recorded.
    if (!destination || destination->isEmpty())
        return;
    auto cancellation = std::make_shared<history::CancellationFlag>();
    auto ended = std::make_shared<QPromise<void>>();
    ended->start();
    startWriting({cancellation, ended->future()});
    awaitRun(this, std::move(run), std::move(plan), *destination, std::move(cancellation),
             std::move(ended));
}

QCoro::Task<> StatementExporter::cancelAndWait()
{
    std::vector<QFuture<void>> ended;
    for (const Writing &writing : m_writing) {
        writing.cancellation->raise();
        ended.push_back(writing.ended);
    }
    // The futures, not the exporter, are awaited: they end although it may be gone by then.
    for (QFuture<void> &one : ended)
        co_await one;
}

QCoro::Task<> StatementExporter::awaitRun(QPointer<StatementExporter> self, Run run,
                                          ExportPlan plan, QString destination,
                                          std::shared_ptr<history::CancellationFlag> cancellation,
                                          std::shared_ptr<QPromise<void>> ended)
{
    std::optional<QString> finished;
    std::optional<QString> failure;
    try {
        QCoro::Task<> written = run(std::move(plan), destination, cancellation);
        co_await written;
        finished = destination;
    } catch (const history::CancellationError &) {
        // Stopped on purpose (quitting): nothing to report.
    } catch (...) {
        failure = ExportTexts::failureText(std::current_exception());
    }
    // The exporter may be gone by the time the run ends. Its results are then dropped, but ended
    // still finishes, so the waits in cancelAndWait complete.
    if (self) {
        if (finished)
            self->setFinished(finished);
        if (failure)
            self->setFailure(failure);
        self->stopWriting(*cancellation);
    }
    ended->finish();
}

} // namespace tallyro::app
