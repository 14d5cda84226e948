#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>

namespace tallyro::platform {
class TerminationSignal;
}

namespace tallyro::app {

class AppModel;

// The one way out of the application: the menus, the tray, the requests to end and the end
// of the session all ask here. The first request winds the model down (no new checks, the
// running one stopped and awaited, the database checkpointed) and then quits; a second
// request while that runs quits at once, and so does the end of the wind-down's time limit:
// a check stuck in a file system that stopped answering can't be stopped. After a second
// request the process doesn't wait for work left behind either.
class QuitController final : public QObject {
    Q_OBJECT

public:
    using Quit = std::function<void()>;

    static constexpr std::chrono::milliseconds defaultWindDownLimit{5000};

    explicit QuitController(AppModel &model, Quit quit = {}, QObject *parent = nullptr,
                            std::chrono::milliseconds windDownLimit = defaultWindDownLimit);
    ~QuitController() override;

    bool isWindingDown() const noexcept { return m_state == State::windingDown; }
    // From the first request until the wind-down has ended. A quit while it is still pending
    // left threads busy or stuck: the process must end without waiting for them.
    bool isWindDownPending() const noexcept { return m_windDownPending; }
    // A request came after the first: the process must end without waiting for the work that
    // would still delay its end (a statement's hidden file on a share that stopped answering).
    bool isRequestedAgain() const noexcept { return m_requestedAgain; }

    void requestQuit();
    // Sends the requests to end (SIGTERM, SIGINT, SIGHUP) and the session's end through
    // requestQuit, and makes a quit that came from elsewhere wait for the wind-down before the
    // event loop is left for good. A request to end that this thread doesn't take in time
    // (stuck in a file system) ends the process from another thread, after beforeForcedEnd
    // has given up what the next launch needs.
    void watchSystemRequests(std::function<void()> beforeForcedEnd = {});

private:
    enum class State { running, windingDown, quitting };

    // Prepares the model for termination; never fails, so that quitting always goes on.
    static QCoro::Task<> windDown(QPointer<AppModel> model);
    static void windDownThenQuit(QPointer<QuitController> controller, QPointer<AppModel> model);
    void quitNow();
    // A quit that did not come through here: wind down before the application object goes.
    void finishBeforeExit();

    QPointer<AppModel> m_model;
    Quit m_quit;
    std::chrono::milliseconds m_windDownLimit;
    State m_state = State::running;
    bool m_windDownPending = false;
    bool m_requestedAgain = false;
    std::unique_ptr<platform::TerminationSignal> m_termination;
};

} // namespace tallyro::app
