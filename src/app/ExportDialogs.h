#pragma once

#include "app/ExportPrompts.h"
#include "app/StatementExporter.h"

#include <QObject>

namespace tallyro::app {

// The three alerts of statement export over the main window: the confirmation while a plan
// waits, then the success or failure of the run. Each shows on the next event-loop turn after
// its state is set, so the control that set it finishes first.
class ExportDialogs final : public QObject {
    Q_OBJECT
public:
    ExportDialogs(StatementExporter &exporter, ExportPrompts &prompts,
                  StatementExporter::Run run, QObject *parent = nullptr);

private:
    void confirmPlan();
    void reportFinished();
    void reportFailure();

    StatementExporter &m_exporter;
    ExportPrompts &m_prompts;
    StatementExporter::Run m_run;
};

} // namespace tallyro::app
