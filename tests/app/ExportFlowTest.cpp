// The export flow: prompts answered by the test, real runs writing real files.
#include "FuseShare.h"
#include "ModelTestSupport.h"

#include "app/AppModel.h"
#include "app/ExportButton.h"
#include "app/ExportDialogs.h"
#include "app/ExportTexts.h"
#include "app/StatementFileError.h"
#include "app/StatementExporter.h"
#include "app/StatementRun.h"

#include "platform/MemoryUserDefaults.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

using namespace tallyro;
using namespace tallyro::app;

namespace {

// A fixed day, used as both bounds of single-day plans, so titles read "Mar 7" and suggested names
// end in "2025-03-07" in the expectations below.
const history::LocalDay march7{2025, 3, 7};

// Stands in for the user's dialogs: each prompt records what it was shown in a vector the test
// reads afterwards, and answers with a field the test set beforehand.
struct ScriptedPrompts final : ExportPrompts {
    // Whether the scripted user says yes at the confirmation; it is combined with canExport, so a
    // plan that can't be exported is declined even when this is true.
    bool confirms = true;
    // The path the save panel returns; left empty, the panel gives nothing back and no writing
    // starts, which the cancelled-panel test relies on.
    std::optional<QString> destination;
    std::vector<QString> confirmations;
    std::vector<QString> suggestedNames;
    std::vector<QString> successes;
    std::vector<QString> failures;
    std::vector<QString> revealed;
    // What the success prompt answers; true asks the flow to reveal the saved file, which the
    // first flow test checks through revealed.
    bool showInFinder = false;

    // Records only the title and answers yes just when the test allows it and the plan itself can
    // be exported.
    bool confirm(const QString &title, const QString &, bool canExport) override
    {
        confirmations.push_back(title);
        return confirms && canExport;
    }
    // Records the suggested file name so tests can check the naming, e.g.
    // "Tallyro-example-2025-03-07.csv" for an example plan on march7.
    std::optional<QString> chooseDestination(const QString &suggestedName,
                                             const QString &) override
    {
        suggestedNames.push_back(suggestedName);
        return destination;
    }
    // Records the message rather than the title, since tests compare it with
    // ExportTexts::successMessage for a given file.
    bool acknowledgeSuccess(const QString &, const QString &message) override
    {
        successes.push_back(message);
        return showInFinder;
    }
    void acknowledgeFailure(const QString &title) override { failures.push_back(title); }
    void reveal(const QString &path) override { revealed.push_back(path); }
};

// Builds a single-day plan on march7 over all locations with a fresh id on each call; records
// defaults to 3, and 0 gives a plan that canExport rejects.
ExportPlan plan(std::int64_t records = 3)
{
    ExportPlan plan;
    plan.id = QUuid::createUuid();
    plan.days = {march7, march7};
    plan.scopeName = QStringLiteral("all locations");
    plan.recordCount = records;
    return plan;
}

// A minimal change row in which only the id varies, so the endless run below can produce as many
// as it likes.
history::FileChange row(std::int64_t id)
{
    history::FileChange change;
    change.id = id;
    change.name = QStringLiteral("file.bin");
    change.day = march7;
    return change;
}

// A real run whose rows never end until it is cancelled; counts the writers it opened.
struct EndlessRuns {
    // Counts the runs started; the test reads it to show that a second export began a writer of
    // its own.
    int started = 0;

    // The returned run captures this, so the EndlessRuns object must outlive every run it starts.
    // The run writes on a pool thread through StatementRun::write with a row source that never
    // ends, which lets tests see the hidden file while the run is stuck writing.
    StatementExporter::Run run()
    {
        return [this](ExportPlan plan, QString destination,
                      std::shared_ptr<const history::CancellationFlag> cancellation)
                   -> QCoro::Task<> {
            ++started;
            StatementRun::Request request;
            request.plan = std::move(plan);
            request.destination = std::move(destination);
            // The request and the shared cancellation flag are captured by value, so the pool
            // thread keeps its own copies while this coroutine is suspended.
            QFuture<std::int64_t> written = QtConcurrent::run([request, cancellation] {
                return StatementRun::write(
                    request,
                    [](const history::HistoryStore::ChangeVisitor &visit) {
                        // The loop has no exit of its own; the run ends only when cancellation
                        // stops StatementRun::write from inside visit.
                        for (std::int64_t id = 0;; ++id)
                            visit(row(id));
                    },
                    *cancellation);
            });
            // Suspends until the pool thread returns, so the Task completes only after the writer
            // has stopped.
            co_await written;
        };
    }
};

// Throws the same error a full-disk write would, ENOSPC with the destination, so the failure
// message can be checked without filling a disk.
[[noreturn]] void failAsAFullDisk(const QString &destination)
{
    throw StatementFileError::system(ENOSPC, destination);
}

// A run that writes a few rows, or fails as a full disk would.
StatementExporter::Run listRun(bool fails = false)
{
    // fails is captured by value; when set, the run throws before any file is touched, which is
    // why the failure test expects an empty folder.
    return [fails](ExportPlan plan, QString destination,
                   std::shared_ptr<const history::CancellationFlag> cancellation)
               -> QCoro::Task<> {
        if (fails)
            failAsAFullDisk(destination);
        StatementRun::Request request;
        request.plan = std::move(plan);
        request.destination = std::move(destination);
        // Two fixed rows, ids 1 and 2, are handed to StatementRun::fromLists, whose future the run
        // awaits.
        std::vector<history::FileChange> rows;
        rows.push_back(row(1));
        rows.push_back(row(2));
        QFuture<std::int64_t> written =
            StatementRun::fromLists(request, std::move(rows), {}, cancellation);
        co_await written;
    };
}

// Lists dot files too, so a writer's hidden file is counted; "." and ".." are excluded, so an
// empty folder yields an empty list.
QStringList entries(const QTemporaryDir &folder)
{
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// A zero-record plan gets the nothing-to-export message and canExport false even with
// estimateFiles set; a span joins its bounds with an en dash; the success message quotes only the
// file name.
TEST(ExportTexts, TitlesAndMessages)
{
    ExportPlan day = plan(0);
    day.estimateFiles = 4;
    EXPECT_EQ(ExportTexts::confirmationTitle(day), "Export the statement for Mar 7?");
    EXPECT_EQ(ExportTexts::confirmationMessage(day),
              "No changes are recorded for this scope, so there's nothing to export.");
    EXPECT_FALSE(ExportTexts::canExport(day));
    ExportPlan period = plan(1234);
    period.days = {{2025, 3, 1}, march7};
    EXPECT_EQ(ExportTexts::confirmationTitle(period),
              "Export the statement for Mar 1 \u2013 Mar 7?");
    EXPECT_EQ(ExportTexts::successMessage("/tmp/x/Tallyro-2025-03-07.csv"),
              "Saved as \u201cTallyro-2025-03-07.csv\u201d. It contains file paths, so share it "
              "with care.");
}

// Single-day plans read "all N … on" followed by the long date, with grouped thousands and even
// for 0; the period case shows singular wording, short dates, a named scope and the example note.
TEST(ExportPlan, Summaries)
{
    ExportPlan day = plan(12);
    day.estimateFiles = 3;
    EXPECT_EQ(day.summary(),
              "Includes all 12 recorded changes on Friday, March 7 in all locations. Search and "
              "direction filters don't apply. Estimates from file dates for 3 files before "
              "Tallyro started are listed separately, marked Estimated.");
    ExportPlan period = plan(1);
    period.days = {{2025, 3, 1}, march7};
    period.estimateFiles = 1;
    period.isExample = true;
    period.scopeName = "Projects";
    EXPECT_EQ(period.summary(),
              "Includes 1 recorded change from Mar 1 to Mar 7 in Projects. Search and direction "
              "filters don't apply. Estimates from file dates for 1 file before Tallyro started "
              "are listed separately, marked Estimated. These are example records, and the "
              "statement says so.");
    EXPECT_TRUE(plan(1234).summary().startsWith("Includes all 1,234 recorded changes on "));
    EXPECT_TRUE(plan(0).summary().startsWith("Includes all 0 recorded changes on "));
}

// Setting a plan on the exporter is what makes ExportDialogs prompt, so no explicit call starts
// the export. After success the plan is cleared, nothing is writing or finished, and only the
// chosen file remains.
TEST(ExportFlow, ConfirmedPlanIsWrittenAndReported)
{
    QTemporaryDir folder;
    StatementExporter exporter;
    ScriptedPrompts prompts;
    prompts.destination = folder.filePath("chosen.csv");
    prompts.showInFinder = true;
    ExportDialogs dialogs(exporter, prompts, listRun());
    ExportPlan example = plan();
    example.isExample = true;
    exporter.setPlan(example);
    // Waits for the asynchronous run to report success before checking what the prompts saw.
    ASSERT_TRUE(app::testing::waitUntil([&] { return !prompts.successes.empty(); }));
    EXPECT_EQ(prompts.confirmations, std::vector<QString>{"Export the statement for Mar 7?"});
    EXPECT_EQ(prompts.suggestedNames, std::vector<QString>{"Tallyro-example-2025-03-07.csv"});
    EXPECT_EQ(prompts.revealed, std::vector<QString>{*prompts.destination});
    EXPECT_FALSE(exporter.plan());
    EXPECT_FALSE(exporter.isWriting());
    EXPECT_FALSE(exporter.finished());
    EXPECT_EQ(entries(folder), QStringList{"chosen.csv"});
}

// The run throws ENOSPC; the failure prompt names the destination's folder by its last path
// component, and afterwards the exporter holds no failure and nothing was written.
TEST(ExportFlow, FailureIsReportedWithItsReason)
{
    QTemporaryDir folder;
    StatementExporter exporter;
    ScriptedPrompts prompts;
    prompts.destination = folder.filePath("chosen.csv");
    ExportDialogs dialogs(exporter, prompts, listRun(true));
    exporter.setPlan(plan());
    ASSERT_TRUE(app::testing::waitUntil([&] { return !prompts.failures.empty(); }));
    EXPECT_EQ(prompts.failures.front(),
              QStringLiteral("The statement couldn't be saved. The drive of the folder "
                             "\u201c%1\u201d is full, or your disk quota is used up.")
                  .arg(QFileInfo(folder.path()).fileName()));
    EXPECT_FALSE(exporter.failure());
    EXPECT_TRUE(entries(folder).isEmpty());
}

// With no destination set, the panel returns nothing and writing never starts; a following
// zero-record plan is declined at the confirmation, and the plan is dropped either way.
TEST(ExportFlow, CancelledPanelOrEmptyPlanWritesNothing)
{
    StatementExporter exporter;
    ScriptedPrompts prompts;
    ExportDialogs dialogs(exporter, prompts, listRun());
    exporter.setPlan(plan());
    ASSERT_TRUE(app::testing::waitUntil([&] { return !prompts.suggestedNames.empty(); }));
    EXPECT_FALSE(exporter.isWriting());
    exporter.setPlan(plan(0));
    ASSERT_TRUE(app::testing::waitUntil([&] { return !exporter.plan(); }));
    // Both plans reached the confirmation, but only the first reached the save panel.
    EXPECT_EQ(prompts.confirmations.size(), 2u);
    EXPECT_EQ(prompts.suggestedNames.size(), 1u) << "a plan without records cannot go on";
}

// Each file chosen has a run of its own: a plan set from another entry point while a run
// writes (Settings, the menu) starts a second writer with a hidden file of its own, and
// quitting stops both.
TEST(ExportFlow, SecondExportWhileWritingStartsASecondWriterAndQuittingStopsBoth)
{
    QTemporaryDir folder;
    StatementExporter exporter;
    ScriptedPrompts prompts;
    prompts.destination = folder.filePath("first.csv");
    EndlessRuns runs;
    // exportStatement is called directly, without ExportDialogs, so no confirmation is asked; each
    // call gets its own run from the same EndlessRuns, so started counts both.
    exporter.exportStatement(plan(), prompts, runs.run());
    // The first writer's hidden file appearing shows that it is stuck writing.
    ASSERT_TRUE(app::testing::waitUntil([&] { return entries(folder).size() == 1; }));
    // The spy is attached only once the first run is underway, so it counts just the change back
    // to not writing.
    QSignalSpy writingChanged(&exporter, &StatementExporter::isWritingChanged);
    prompts.destination = folder.filePath("second.csv");
    exporter.exportStatement(plan(), prompts, runs.run());
    EXPECT_EQ(runs.started, 2);
    EXPECT_EQ(prompts.suggestedNames.size(), 2u);
    EXPECT_TRUE(exporter.isWriting());
    ASSERT_TRUE(app::testing::waitUntil([&] { return entries(folder).size() == 2; }));
    QStringList hidden = entries(folder);
    hidden.sort();
    // Each hidden file is named after its destination with a leading dot and a further suffix;
    // sorting puts first before second.
    EXPECT_TRUE(hidden.front().startsWith(".first.csv.")) << hidden.front().toStdString();
    EXPECT_TRUE(hidden.back().startsWith(".second.csv.")) << hidden.back().toStdString();

    // Cancelling has to stop both endless writers and remove both hidden files before the awaited
    // task completes.
    ASSERT_TRUE(app::testing::finish(exporter.cancelAndWait()));
    EXPECT_FALSE(exporter.isWriting());
    EXPECT_EQ(writingChanged.size(), 1) << "writing ends once, when the last run has ended";
    EXPECT_FALSE(exporter.failure()) << "a cancelled run is no failure";
    EXPECT_FALSE(exporter.finished());
    EXPECT_TRUE(entries(folder).isEmpty()) << "no hidden file is left behind";
}

// The first statement goes to a share that stops answering at its write; a second one is
// asked for meanwhile and saved beside it while the first waits. Once the share answers
// again, the first is saved too, and each success is reported with its own file.
TEST(ExportFlow, SecondExportIsSavedWhileTheFirstWaitsForItsShareAndBothAreReported)
{
    QTemporaryDir folder;
    FuseShare share(folder.filePath("share"));
    // Skips where a FUSE mount isn't allowed; mount returns the reason, or an empty string on
    // success.
    if (const QString refused = share.mount(); !refused.isEmpty())
        GTEST_SKIP() << refused.toStdString();
    const QString local = folder.filePath("local");
    ASSERT_TRUE(QDir().mkdir(local));
    StatementExporter exporter;
    ScriptedPrompts prompts;
    ExportDialogs dialogs(exporter, prompts, listRun());
    // The share will hang the first export at its write, leaving its hidden file in place and the
    // exporter writing.
    share.stopAtNext(FuseShare::Stop::atWrite);
    prompts.destination = share.mountPoint + QStringLiteral("/first.csv");
    exporter.setPlan(plan());
    // Waiting here guarantees the first run has already taken its destination before the
    // destination is switched to the local folder.
    ASSERT_TRUE(app::testing::waitUntil([&] { return share.isHolding(); }));

    prompts.destination = local + QStringLiteral("/second.csv");
    exporter.setPlan(plan());
    ASSERT_TRUE(app::testing::waitUntil([&] { return !prompts.successes.empty(); }))
        << "the second export was never saved";
    // successMessage uses only the file name, so the bare name matches the message built from the
    // full local path.
    EXPECT_EQ(prompts.successes.front(), ExportTexts::successMessage("second.csv"));
    EXPECT_EQ(QDir(local).entryList(QDir::Files | QDir::Hidden), QStringList{"second.csv"});
    EXPECT_TRUE(exporter.isWriting()) << "the first is still written";
    EXPECT_EQ(share.names().size(), 1) << "the first's hidden file, until the share answers";

    // Releasing the share lets the held write finish; the hidden file is then replaced by
    // first.csv, and its success is reported second.
    share.answerAgain();
    ASSERT_TRUE(app::testing::waitUntil([&] { return prompts.successes.size() == 2; }))
        << "failures: " << prompts.failures.size();
    EXPECT_EQ(prompts.successes.back(), ExportTexts::successMessage("first.csv"));
    EXPECT_EQ(share.names(), QStringList{"first.csv"});
    EXPECT_FALSE(exporter.isWriting());
    EXPECT_EQ(prompts.confirmations.size(), 2u);
}

// Clicking proposes a plan for the model's selected day over all locations. Once a run starts the
// plan is consumed, and both buttons read "Exporting…" and stay disabled until cancelAndWait ends
// the run.
TEST(ExportFlow, ButtonsProposeTheirPlanAndWaitWhileWriting)
{
    platform::MemoryUserDefaults defaults;
    AppModel model(nullptr, defaults);
    ExportButton day(model, false);
    ExportButton period(model, true);
    EXPECT_EQ(day.text(), "Export\u2026");
    EXPECT_EQ(period.toolTip(), "Export every change in this period as a CSV statement");
    day.click();
    ASSERT_TRUE(model.exporter().plan());
    EXPECT_EQ(model.exporter().plan()->days.upperBound, model.selectedDay());
    EXPECT_EQ(model.exporter().plan()->scopeName, "all locations");

    QTemporaryDir folder;
    ScriptedPrompts prompts;
    prompts.destination = folder.filePath("statement.csv");
    EndlessRuns runs;
    model.exporter().exportStatement(*model.exporter().plan(), prompts, runs.run());
    // Starting a run clears the exporter's plan, even before anything is written.
    EXPECT_FALSE(model.exporter().plan());
    for (const ExportButton *button : {&day, &period}) {
        EXPECT_EQ(button->text(), "Exporting\u2026");
        EXPECT_FALSE(button->isEnabled());
    }
    ASSERT_TRUE(app::testing::finish(model.exporter().cancelAndWait()));
    EXPECT_TRUE(day.isEnabled());
    EXPECT_TRUE(entries(folder).isEmpty());
}

// Keyboard focus must stay on the button while it reports itself disabled and after it is enabled
// again; a Space press meanwhile proposes no plan.
TEST(ExportFlow, ThePressedButtonKeepsTheKeyboardWhileTheStatementIsWritten)
{
    platform::MemoryUserDefaults defaults;
    AppModel model(nullptr, defaults);
    QWidget window;
    auto *button = new ExportButton(model, false, &window);
    window.show();
    // The window must be active for the key clicks and focus checks to mean anything, so the test
    // stops if it never becomes active.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
    ASSERT_TRUE(model.exporter().plan());

    QTemporaryDir folder;
    ScriptedPrompts prompts;
    prompts.destination = folder.filePath("statement.csv");
    EndlessRuns runs;
    model.exporter().exportStatement(*model.exporter().plan(), prompts, runs.run());
    // Lets queued state changes reach the button before focus and its enabled state are checked.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), button);
    EXPECT_FALSE(button->state().enabled);
    // A press meanwhile proposes nothing.
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_FALSE(model.exporter().plan());

    ASSERT_TRUE(app::testing::finish(model.exporter().cancelAndWait()));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), button);
    EXPECT_TRUE(button->state().enabled);
}

// prepareForTermination on the model must cancel the exporter's endless run and delete its hidden
// file, not just stop waiting for it.
TEST(ExportFlow, QuittingStopsTheRunAndLeavesNoHiddenFile)
{
    platform::MemoryUserDefaults defaults;
    AppModel model(nullptr, defaults);
    QTemporaryDir folder;
    ScriptedPrompts prompts;
    prompts.destination = folder.filePath("statement.csv");
    EndlessRuns runs;
    model.exporter().exportStatement(plan(), prompts, runs.run());
    ASSERT_TRUE(app::testing::waitUntil([&] { return entries(folder).size() == 1; }));
    ASSERT_TRUE(app::testing::finish(model.prepareForTermination()));
    EXPECT_FALSE(model.exporter().isWriting());
    EXPECT_TRUE(entries(folder).isEmpty());
}
