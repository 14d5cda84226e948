#pragma once

#include "app/Destination.h"
#include "ui/foundation/ThemedWidget.h"

#include <functional>

class QVBoxLayout;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

class ExampleBanner;
class HistoryUnavailableView;
class NavigationBand;
class StatusBar;

// The main window's content for the model's mode: with example or own history, the
// navigation band, the example banner (example only), the page of the model's destination and
// the status bar; when the history could not be opened, the unavailable screen alone.
class MainWindowBody final : public ThemedWidget
{
    Q_OBJECT

public:
    // Makes a fresh page for a destination each time it is shown.
    using PageMaker = std::function<QWidget *(app::Destination)>;

    MainWindowBody(app::AppModel &model, PageMaker makePage, QWidget *parent = nullptr);

    NavigationBand *band() const { return m_band; }
    ExampleBanner *banner() const { return m_banner; }
    StatusBar *statusBar() const { return m_statusBar; }
    // The page shown, or none outside the page modes.
    QWidget *page() const { return m_page; }
    HistoryUnavailableView *unavailableView() const { return m_unavailable; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void followMode();
    void showPage();
    template<typename View>
    void discard(View *&view);

    app::AppModel &m_model;
    PageMaker m_makePage;
    QVBoxLayout *m_stack;
    NavigationBand *m_band;
    ExampleBanner *m_banner;
    QWidget *m_page = nullptr;
    StatusBar *m_statusBar;
    HistoryUnavailableView *m_unavailable = nullptr;
};

} // namespace tallyro::ui
