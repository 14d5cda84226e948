/*
 * Turns the exporter's plan, finished and failure states into prompts. A set plan asks for
 * confirmation, then either starts the export or clears the plan. A finished destination gets a
 * success alert that may reveal the file, and a failure gets its alert. Each handler returns if
 * its state is already cleared, and clears the state after prompting, so each alert shows once.
 */
#include "app/ExportDialogs.h"

#include "app/ExportTexts.h"

namespace tallyro::app {

ExportDialogs::ExportDialogs(StatementExporter &exporter, ExportPrompts &prompts,
                             StatementExporter::Run run, QObject *parent)
    : QObject(parent), m_exporter(exporter), m_prompts(prompts), m_run(std::move(run))
{
    connect(&exporter, &StatementExporter::planChanged, this, &ExportDialogs::confirmPlan,
            Qt::QueuedConnection);
    connect(&exporter, &StatementExporter::finishedChanged, this,
            &ExportDialogs::reportFinished, Qt::QueuedConnection);
    connect(&exporter, &StatementExporter::failureChanged, this, &ExportDialogs::reportFailure,
            Qt::QueuedConnection);
}

void ExportDialogs::confirmPlan()
{
    if (!m_exporter.plan())
        return;
    // Copied, so the plan compared after the prompt is the one that was shown, even if the
    // exporter's plan changes meanwhile.
    const ExportPlan plan = *m_exporter.plan();
    const bool accepted =
        m_prompts.confirm(ExportTexts::confirmationTitle(plan),
                          ExportTexts::confirmationMessage(plan), ExportTexts::canExport(plan));
    // Another entry point may have replaced or cleared the plan while the alert was up.
    if (m_exporter.plan() != plan)
        return;
    // A plan with no recorded changes is cleared even when the user accepts it.
    if (accepted && ExportTexts::canExport(plan))
        m_exporter.exportStatement(plan, m_prompts, m_run);
    else
        m_exporter.setPlan(std::nullopt);
}

void ExportDialogs::reportFinished()
{
    if (!m_exporter.finished())
        return;
    // Copied before prompting, since the success alert may stay open while the exporter's state
    // moves on.
    const QString destination = *m_exporter.finished();
    if (m_prompts.acknowledgeSuccess(ExportTexts::successTitle(),
                                     ExportTexts::successMessage(destination)))
        m_prompts.reveal(destination);
    m_exporter.setFinished(std::nullopt);
}

void ExportDialogs::reportFailure()
{
    if (!m_exporter.failure())
        return;
    m_prompts.acknowledgeFailure(*m_exporter.failure());
    m_exporter.setFailure(std::nullopt);
}

} // namespace tallyro::app
