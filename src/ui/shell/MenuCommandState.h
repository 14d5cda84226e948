#pragma once

#include <QCoreApplication>
#include <QString>

namespace tallyro::app {
class AppModel;
}

namespace tallyro::shell {

// The titles and enabled flags of the menu items that follow the model; the rest never change.
struct MenuCommandState {
    QString checkTitle;
    bool checkEnabled = false;
    bool stopEnabled = false;
    QString pauseTitle;
    bool pauseEnabled = false;
    bool previousDayEnabled = false;
    bool nextDayEnabled = false;
    // "Show Example History", "Show Your History" or "Set Up Tallyro".
    QString historySwitchTitle;
    // Setting up needs an open history: without one the item would do nothing.
    bool historySwitchShown = true;
    bool exportEnabled = false;
    bool updatesEnabled = false;
    QString miniWindowTitle;

    // `miniWindowShown`: whether the mini window is on screen now (window state, not the
    // model's).
    static MenuCommandState of(app::AppModel &model, bool miniWindowShown);

    // Declared last: the macro leaves the members after it private.
    Q_DECLARE_TR_FUNCTIONS(MenuCommandState)
};

} // namespace tallyro::shell
