/*
 * Stacks the navigation band, the example banner, the status bar and one main view in a vertical
 * layout, and swaps the main view as the model's mode and destination change. followMode decides
 * which parts show: pages in example and tracking modes, a first-run screen in onboarding and
 * setup when a maker is set, and an unavailable view in unavailable mode. Replaced views go
 * through discard, which detaches them, deletes them later and notes whether they held the focus.
 * passFocusTo then moves the focus into the new view.
 */
#include "ui/frame/MainWindowBody.h"

#include "app/AppModel.h"
#include "ui/foundation/ReadingOrder.h"
#include "ui/foundation/ThemeColor.h"
#include "ui/frame/ExampleBanner.h"
#include "ui/frame/HistoryUnavailableView.h"
#include "ui/frame/NavigationBand.h"
#include "ui/frame/StatusBar.h"

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>

namespace tallyro::ui {

namespace {

// Index just after the band and banner, so a page or first-run screen sits above the status bar.
constexpr int pageSlot = 2;

bool showsPages(const app::AppMode &mode)
{
    return mode.is(app::AppMode::Kind::example) || mode.is(app::AppMode::Kind::tracking);
}

} // namespace

MainWindowBody::MainWindowBody(app::AppModel &model, PageMaker makePage, QWidget *parent)
    : ThemedWidget(parent),
      m_model(model),
      m_makePage(std::move(makePage)),
      m_stack(new QVBoxLayout(this)),
      m_band(new NavigationBand(model, this)),
      m_banner(new ExampleBanner(model, this)),
      m_statusBar(new StatusBar(model, this))
{
    setObjectName(QStringLiteral("mainWindowBody"));
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(0);
    m_stack->addWidget(m_band);
    m_stack->addWidget(m_banner);
    m_stack->addWidget(m_statusBar);
    connect(&model, &app::AppModel::modeChanged, this, &MainWindowBody::followMode);
    connect(&model, &app::AppModel::destinationChanged, this, &MainWindowBody::showPage);
    followMode();
}

void MainWindowBody::followMode()
{
    const app::AppMode &mode = m_model.mode();
    const bool pages = showsPages(mode);
    m_band->setVisible(pages);
    m_banner->setVisible(mode.is(app::AppMode::Kind::example));
    m_statusBar->setVisible(pages);
    // Acts only when the need for a page and its existence differ, so a switch between example and
    // tracking keeps the current page.
    if (pages != (m_page != nullptr)) {
        if (pages) {
            showPage();
        } else {
            discard(m_page);
        }
    }
    const bool firstRun = mode.is(app::AppMode::Kind::onboarding)
        || mode.is(app::AppMode::Kind::setup);
    // A first-run screen keeps its state while its mode lasts.
    if (!firstRun || !m_makeFirstRun || m_firstRunMode != mode) {
        discard(m_firstRun);
        m_firstRunMode.reset();
    }
    if (firstRun && m_makeFirstRun && !m_firstRun) {
        m_firstRun = m_makeFirstRun(mode);
        m_firstRunMode = mode;
        m_firstRun->setParent(this);
        m_stack->insertWidget(pageSlot, m_firstRun, 1);
        m_firstRun->show();
        passFocusTo(m_firstRun);
    }
    // The unavailable view is rebuilt on each call, so it always shows the current mode's message.
    discard(m_unavailable);
    if (mode.is(app::AppMode::Kind::unavailable)) {
        m_unavailable = new HistoryUnavailableView(m_model, mode.message, this);
        // Appended after the status bar, which is hidden in this mode.
        m_stack->addWidget(m_unavailable, 1);
        passFocusTo(m_unavailable);
    }
}

void MainWindowBody::setFirstRunMaker(FirstRunMaker makeFirstRun)
{
    m_makeFirstRun = std::move(makeFirstRun);
    // The old screen came from the previous maker, so it is dropped before followMode builds one
    // from the new maker.
    discard(m_firstRun);
    m_firstRunMode.reset();
    followMode();
}

void MainWindowBody::showPage()
{
    // Destination changes outside page modes are ignored; followMode shows the page when such a
    // mode begins.
    if (!showsPages(m_model.mode()))
        return;
    discard(m_page);
    // Each call builds a new page rather than reusing the last one.
    m_page = m_makePage(m_model.destination());
    m_page->setParent(this);
    m_stack->insertWidget(pageSlot, m_page, 1);
    m_page->show();
    passFocusTo(m_page);
}

void MainWindowBody::passFocusTo(QWidget *view)
{
    // The focus is moved only when a discarded view held it, so swapping a view does not take the
    // focus from the band or status bar.
    if (!m_focusDiscarded)
        return;
    m_focusDiscarded = false;
    // The control that had the focus may already have it back in its new view.
    if (view->isAncestorOf(QApplication::focusWidget()))
        return;
    // Otherwise the first tab stop in reading order gets the focus; a view with no tab stops
    // leaves the focus where it is.
    const std::vector<QWidget *> stops = tabStopsInReadingOrder(*view);
    if (!stops.empty())
        stops.front()->setFocus(Qt::OtherFocusReason);
}

template<typename View>
void MainWindowBody::discard(View *&view)
{
    // The view may be the sender of the change that replaces it: it goes once its signal is
    // handled.
    if (!view)
        return;
    // Combined with ||, so when several views are discarded in one pass, the flag still records
    // that one of them held the focus.
    m_focusDiscarded = m_focusDiscarded || view->isAncestorOf(QApplication::focusWidget());
    m_stack->removeWidget(view);
    view->hide();
    view->deleteLater();
    // Clearing the caller's pointer makes a second discard of the same slot do nothing.
    view = nullptr;
}

void MainWindowBody::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Fills the whole body with the window ground, behind any part that paints nothing itself.
    painter.fillRect(rect(), ThemeColor::groundWindow().resolve(environment()));
}

} // namespace tallyro::ui
