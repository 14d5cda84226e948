/*
 * Builds a complete ChangeExplorer over an AppModel that has no history source, with the
 * explorer's state read from and written to the model's activity. RecordingOpener stands in for
 * the file manager, storing each request as text so tests can compare it. A write through
 * setActivity emits activityChanged, and the connection then calls refresh, so a state change goes
 * through the model and back into the explorer. show() loads the model first and then points the
 * explorer's inputs at the model's day changes.
 */
#pragma once

#include "app/AppModel.h"
#include "platform/MemoryUserDefaults.h"
#include "ui/activity/ChangeExplorer.h"
#include "ui/activity/FileManagerOpener.h"

#include <QString>

#include <memory>
#include <vector>

namespace tallyro::ui::testing {

// Records what would have been shown in the file manager.
class RecordingOpener final : public FileManagerOpener {
public:
    // One entry per request, in call order: "reveal " or "open " followed by the path read as
    // UTF-8.
    std::vector<QString> calls;

    void reveal(const QByteArray &path) override
    {
        calls.push_back(u"reveal "_qs + QString::fromUtf8(path));
    }
    void openFolder(const QByteArray &path) override
    {
        calls.push_back(u"open "_qs + QString::fromUtf8(path));
    }
};

// A model without a history source and a full explorer bound to its activity state.
struct ExplorerHarness {
    // Declared before model because model takes a reference to it, and members are built in
    // declaration order.
    platform::MemoryUserDefaults defaults;
    app::AppModel model{nullptr, defaults};
    RecordingOpener opener;
    std::unique_ptr<ChangeExplorer> explorer;

    explicit ExplorerHarness(ChangeExplorer::Options options = {})
    {
        explorer = std::make_unique<ChangeExplorer>(
            model,
            ChangeExplorer::StateBinding{
                [this] { return model.activity(); },
                [this](const app::ExplorerState &state) { model.setActivity(state); }},
            std::move(options));
        explorer->setFileManager(opener);
        QObject::connect(&model, &app::AppModel::activityChanged, explorer.get(),
                         [this] { explorer->refresh(); });
    }

    void show(history::HistorySnapshot history, std::vector<history::FileChange> changes)
    {
        model.setHistory(std::move(history));
        model.setSelectedDayChanges(std::move(changes));
        // Passes a pointer into the model's own list, so it must come after setSelectedDayChanges
        // and stays valid only while the model keeps that list.
        explorer->setInputs({&model.selectedDayChanges(), ExplorerDataKey::of(model),
                             history::LocationScope::all(), u"No changes recorded."_qs});
    }
};

} // namespace tallyro::ui::testing
