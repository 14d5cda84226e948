/*
 * Reads the model once and turns it into the menu titles and enabled flags, translating each text
 * at the moment it is read.
 */
#include "MenuCommandState.h"

#include "app/AppModel.h"

namespace tallyro::shell {

MenuCommandState MenuCommandState::of(app::AppModel &model, bool miniWindowShown)
{
    using Kind = app::AppMode::Kind;
    MenuCommandState state;
    const bool checking = model.checking().has_value();
    const bool hasActive = !model.activeRecords().empty();
    state.checkTitle = checking ? tr("Checking…") : tr("Check Now");
    state.checkEnabled = !checking && hasActive;
    state.stopEnabled = checking;
    state.pauseTitle =
        model.checksPaused() ? tr("Resume Automatic Checks") : tr("Pause Automatic Checks");
    state.pauseEnabled = hasActive;
    const history::LocalDay today = model.history().today;
    // Moving is bounded by the model's window: on its first day Previous Day is disabled, and on
    // today Next Day is.
    state.previousDayEnabled = model.windowFirstDay() < model.selectedDay();
    state.nextDayEnabled = model.selectedDay() < today;
    const bool example = model.mode().is(Kind::example);
    if (!example) {
        state.historySwitchTitle = tr("Show Example History");
    } else if (model.store() && !model.records().empty()) {
        state.historySwitchTitle = tr("Show Your History");
    } else {
        state.historySwitchTitle = tr("Set Up Tallyro");
        state.historySwitchShown = model.store() != nullptr;
    }
    state.exportEnabled = example || model.mode().is(Kind::tracking);
    state.updatesEnabled = model.updates().canCheckForUpdates();
    state.miniWindowTitle = miniWindowShown ? tr("Close Mini Window") : tr("Mini Window");
    return state;
}

} // namespace tallyro::shell
