#include "app/QuitController.h"

#include "app/AppModel.h"
#include "platform/TerminationSignal.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDeadlineTimer>
#include <QSessionManager>
#include <QTimer>

namespace tallyro::app {

QuitController::QuitController(AppModel &model, Quit quit, QObject *parent,
                               std::chrono::milliseconds windDownLimit)
    : QObject(parent), m_model(&model),
      m_quit(quit ? std::move(quit) : Quit([] { QCoreApplication::quit(); })),
      m_windDownLimit(windDownLimit)
{
}

QuitController::~QuitController() = default;

void QuitController::requestQuit()
{
    switch (m_state) {
    case State::running:
        m_state = State::windingDown;
        QTimer::singleShot(m_windDownLimit, this, &QuitController::quitNow);
        windDownThenQuit(this, m_model);
        return;
    case State::windingDown:
    case State::quitting:
        m_requestedAgain = true;
        quitNow();
        return;
    }
}

void QuitController::watchSystemRequests(std::function<void()> beforeForcedEnd)
{
    m_termination = std::make_unique<platform::TerminationSignal>(std::move(beforeForcedEnd));
    connect(m_termination.get(), &platform::TerminationSignal::received, this,
            &QuitController::requestQuit);
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager &) { requestQuit(); });
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &QuitController::finishBeforeExit);
}

QCoro::Task<> QuitController::windDown(QPointer<AppModel> model)
{
    if (!model)
        co_return;
    try {
        QCoro::Task<> prepared = model->prepareForTermination();
        co_await prepared;
    } catch (...) {
        // Quitting goes on: whatever was not finished is picked up at the next launch.
    }
}

void QuitController::windDownThenQuit(QPointer<QuitController> controller,
                                      QPointer<AppModel> model)
{
    controller->m_windDownPending = true;
    // Started here and kept by nobody: it ends by quitting, even when winding down failed.
    [](QPointer<QuitController> controller, QPointer<AppModel> model) -> QCoro::Task<> {
        QCoro::Task<> windingDown = windDown(std::move(model));
        co_await windingDown;
        if (!controller)
            co_return;
        controller->m_windDownPending = false;
        controller->quitNow();
    }(std::move(controller), std::move(model));
}

void QuitController::quitNow()
{
    if (m_state == State::quitting)
        return;
    m_state = State::quitting;
    m_quit();
}

void QuitController::finishBeforeExit()
{
    if (m_state != State::running || !m_model)
        return;
    m_state = State::quitting;
    m_windDownPending = true;
    // Shared with the task, which may outlive this wait when the time limit ends it.
    const auto done = std::make_shared<bool>(false);
    [](QPointer<AppModel> model, std::shared_ptr<bool> done) -> QCoro::Task<> {
        QCoro::Task<> windingDown = windDown(std::move(model));
        co_await windingDown;
        *done = true;
    }(m_model, done);
    // The event loop has already been left: deliver the events the wind-down waits for here,
    // until it ends, its time is up (the timer wakes the wait) or a request comes.
    const QDeadlineTimer deadline(m_windDownLimit);
    QTimer wake;
    wake.start(m_windDownLimit);
    while (!*done && !m_requestedAgain && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m_windDownPending = !*done;
}

} // namespace tallyro::app
