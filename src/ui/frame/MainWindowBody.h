#pragma once

#include "app/AppMode.h"
#include "app/Destination.h"
#include "ui/foundation/ThemedWidget.h"

#include <functional>
#include <optional>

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
    // Makes the screen of a first-run mode (onboarding, setup) each time the mode begins;
    // without it those modes show the bare window.
    using FirstRunMaker = std::function<QWidget *(const app::AppMode &)>;
    void setFirstRunMaker(FirstRunMaker makeFirstRun);

    NavigationBand *band() const { return m_band; }
    ExampleBanner *banner() const { return m_banner; }
    StatusBar *statusBar() const { return m_statusBar; }
    // The page shown, or none outside the page modes.
    QWidget *page() const { return m_page; }
    // The first-run screen shown, if any.
    QWidget *firstRunScreen() const { return m_firstRun; }
    HistoryUnavailableView *unavailableView() const { return m_unavailable; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void followMode();
    void showPage();
    template<typename View>
    void discard(View *&view);
    // A view that replaces one that held the keyboard focus takes it at its first stop, so
    // the keys keep working after a page or a first-run step changes.
    void passFocusTo(QWidget *view);

    app::AppModel &m_model;
    PageMaker m_makePage;
    FirstRunMaker m_makeFirstRun;
    QVBoxLayout *m_stack;
    NavigationBand *m_band;
    ExampleBanner *m_banner;
    QWidget *m_page = nullptr;
    StatusBar *m_statusBar;
    HistoryUnavailableView *m_unavailable = nullptr;
    QWidget *m_firstRun = nullptr;
    std::optional<app::AppMode> m_firstRunMode;
    bool m_focusDiscarded = false;
};

} // namespace tallyro::ui
