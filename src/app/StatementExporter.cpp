#include "app/StatementExporter.h"

#include "app/ExportTexts.h"
#include "app/StorageStatement.h"
#include "history/CancellationError.h"

#include <QCoroFuture>

namespace tallyro::app {

void StatementExporter::setPlan(std::optional<ExportPlan> plan, QWidget *opener)
{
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

void StatementExporter::setWriting(bool writing)
{
    if (m_isWriting == writing)
        return;
    m_isWriting = writing;
    emit isWritingChanged();
}

void StatementExporter::exportStatement(ExportPlan plan, ExportPrompts &prompts, Run run)
{
    setPlan(std::nullopt);
    if (m_isWriting)
        return;
    const std::optional<QString> destination = prompts.chooseDestination(
        StorageStatement::fileName(plan.days.upperBound, plan.isExample), plan.summary());
    // The panel runs its own event loop: another run may have started meanwhile.
    if (!destination || destination->isEmpty() || m_isWriting)
        return;
    setWriting(true);
    m_cancellation = std::make_shared<history::CancellationFlag>();
    auto ended = std::make_shared<QPromise<void>>();
    ended->start();
    m_runEnded = ended->future();
    awaitRun(this, std::move(run), std::move(plan), *destination, m_cancellation, std::move(ended));
}

QCoro::Task<> StatementExporter::cancelAndWait()
{
    if (!m_isWriting)
        co_return;
    m_cancellation->raise();
    QFuture<void> ended = m_runEnded;
    co_await ended;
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
    if (self) {
        if (finished)
            self->setFinished(finished);
        if (failure)
            self->setFailure(failure);
        self->setWriting(false);
    }
    ended->finish();
}

} // namespace tallyro::app
