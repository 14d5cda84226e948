#include "app/QuitController.h"

#include "app/AppModel.h"
#include "platform/TerminationSignal.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>

namespace tallyro::app {

QuitController::QuitController(AppModel &model, Quit quit, QObject *parent)
    : QObject(parent), m_model(&model),
      m_quit(quit ? std::move(quit) : Quit([] { QCoreApplication::quit(); }))
{
}

QuitController::~QuitController() = default;

void QuitController::requestQuit()
{
    switch (m_state) {
    case State::running:
        m_state = State::windingDown;
        windDownThenQuit(this, m_model);
        return;
    case State::windingDown:
        quitNow();
        return;
    case State::quitting:
        return;
    }
}

void QuitController::watchSystemRequests()
{
    m_termination = std::make_unique<platform::TerminationSignal>();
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
    // Started here and kept by nobody: it ends by quitting, even when winding down failed.
    [](QPointer<QuitController> controller, QPointer<AppModel> model) -> QCoro::Task<> {
        QCoro::Task<> windingDown = windDown(std::move(model));
        co_await windingDown;
        if (!controller)
            co_return;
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
    bool done = false;
    // The flag outlives the task: the loop below returns only once the task has set it.
    [](QPointer<AppModel> model, bool &done) -> QCoro::Task<> {
        QCoro::Task<> windingDown = windDown(std::move(model));
        co_await windingDown;
        done = true;
    }(m_model, done);
    // The event loop has already been left: deliver the events the wind-down waits for here.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace tallyro::app
