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

void QuitController::windDownThenQuit(QPointer<QuitController> controller,
                                      QPointer<AppModel> model)
{
    // Started here and kept by nobody: it ends by quitting.
    [](QPointer<QuitController> controller, QPointer<AppModel> model) -> QCoro::Task<> {
        if (model)
            co_await model->prepareForTermination();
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
    [](QPointer<AppModel> model, bool &done) -> QCoro::Task<> {
        co_await model->prepareForTermination();
        done = true;
    }(m_model, done);
    // The event loop has already been left: deliver the events the wind-down waits for here.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace tallyro::app
