#pragma once

#include "app/ExportPlan.h"
#include "app/ExportPrompts.h"
#include "history/CancellationFlag.h"

#include <QCoroTask>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tallyro::app {

// The state of statement export that the export button and alerts show. GUI thread only.
// Each file chosen is written by a run of its own, with its own writer and hidden file: a
// plan set from another entry point while a run writes starts a second run beside it.
class StatementExporter final : public QObject {
    Q_OBJECT
public:
    // Writes the plan's statement to the destination; throws when it was not saved.
    using Run = std::function<QCoro::Task<>(ExportPlan plan, QString destination,
                                            std::shared_ptr<const history::CancellationFlag>)>;

    using QObject::QObject;

    const std::optional<ExportPlan> &plan() const { return m_plan; }
    // A plan starts a flow from `opener`, a window or a control in one: the flow's dialogs
    // show over that window, and the keyboard goes back there. With none they show over the
    // main window. Clearing the plan keeps the flow's opener for its save panel and alerts.
    void setPlan(std::optional<ExportPlan> plan, QWidget *opener = nullptr);
    // The window the flow in progress was started from; none when it was given none, as the
    // main window's pages give none.
    QWidget *openerWindow() const;
    // Whether any run is writing.
    bool isWriting() const { return !m_writing.empty(); }
    const std::optional<QString> &finished() const { return m_finished; }
    void setFinished(std::optional<QString> destination);
    const std::optional<QString> &failure() const { return m_failure; }
    void setFailure(std::optional<QString> failure);

    // Clears the plan, asks for the file and, when one is chosen, starts the run without
    // waiting for it. The plan is a copy: callers may pass the one this exporter holds.
    void exportStatement(ExportPlan plan, ExportPrompts &prompts, Run run);
    // Stops the runs that are writing, if any, and returns once they have ended; their
    // hidden files are gone by then and no alert follows.
    QCoro::Task<> cancelAndWait();

signals:
    void planChanged();
    void isWritingChanged();
    void finishedChanged();
    void failureChanged();

private:
    // A run in progress. Its future finishes once the run has ended and the exporter shows
    // its outcome.
    struct Writing {
        std::shared_ptr<history::CancellationFlag> cancellation;
        QFuture<void> ended;
    };

    void startWriting(Writing writing);
    void stopWriting(const history::CancellationFlag &cancellation);
    static QCoro::Task<> awaitRun(QPointer<StatementExporter> self, Run run, ExportPlan plan,
                                  QString destination,
                                  std::shared_ptr<history::CancellationFlag> cancellation,
                                  std::shared_ptr<QPromise<void>> ended);

    std::optional<ExportPlan> m_plan;
    QPointer<QWidget> m_opener;
    std::optional<QString> m_finished;
    std::optional<QString> m_failure;
    std::vector<Writing> m_writing;
};

} // namespace tallyro::app
