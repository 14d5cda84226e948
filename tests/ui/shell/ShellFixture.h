#pragma once

#include "../../app/LifecycleFixture.h"

#include "TallyroApp.h"
#include "app/ExportPrompts.h"

#include <QApplication>
#include <QWidget>

#include <memory>

namespace tallyro::shell {

// Export alerts that answer "Cancel" and remember what they were asked.
class RecordingExportPrompts final : public app::ExportPrompts {
public:
    bool confirm(const QString &title, const QString &, bool) override
    {
        confirmations.append(title);
        return false;
    }
    std::optional<QString> chooseDestination(const QString &, const QString &) override
    {
        return std::nullopt;
    }
    bool acknowledgeSuccess(const QString &, const QString &) override { return false; }
    void acknowledgeFailure(const QString &) override {}
    void reveal(const QString &) override {}

    QStringList confirmations;
};

// The whole application over a real history in a temporary folder.
class ShellFixture : public app::LifecycleFixture {
protected:
    TallyroApp &makeApp(std::unique_ptr<app::AppModel> model, TallyroApp::Launch launch = {})
    {
        m_model = std::move(model);
        launch.quit = [this] { ++m_quits; };
        if (!m_ownExportDialogs) {
            launch.makeExportPrompts = [this](QWidget *) {
                auto prompts = std::make_unique<RecordingExportPrompts>();
                m_prompts = prompts.get();
                return prompts;
            };
        }
        m_app = std::make_unique<TallyroApp>(*m_model, std::move(launch));
        return *m_app;
    }

    // Shows the main window and makes it the one that takes keys.
    static void activate(QWidget &window)
    {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Launched in the given mode and waited for.
    TallyroApp &launchedApp(std::unique_ptr<app::AppModel> model, app::AppMode mode)
    {
        TallyroApp &app = makeApp(std::move(model));
        app.launch();
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_model->mode() == mode; }, 60'000));
        return app;
    }

    std::unique_ptr<app::AppModel> exampleModel()
    {
        app::LaunchOptions options;
        options.dataDirectory = dataDirectory();
        options.startInExample = true;
        return makeModel(options);
    }

    void TearDown() override
    {
        m_app.reset();
        m_model.reset();
    }

    std::unique_ptr<app::AppModel> m_model;
    std::unique_ptr<TallyroApp> m_app;
    RecordingExportPrompts *m_prompts = nullptr;
    // The application's own export dialogs, answered as a person does, instead of recorded
    // answers: set before the application is made.
    bool m_ownExportDialogs = false;
    int m_quits = 0;
};

} // namespace tallyro::shell
