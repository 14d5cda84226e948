#pragma once

#include "app/AppModel.h"

namespace tallyro::ui {

// Identifies the list an explorer is given. The day's revision rises whenever its changes or
// its estimates are assigned; `estimated` tells the two lists apart, since a day can turn from
// estimated to measured without either list being assigned again.
struct ExplorerDataKey {
    app::SelectedDayDataKey day;
    bool estimated = false;

    bool operator==(const ExplorerDataKey &) const = default;

    // The key of the list the model's selected day shows now.
    static ExplorerDataKey of(const app::AppModel &model)
    {
        return {model.selectedDayDataKey(), model.selectedDayIsEstimate()};
    }
};

inline size_t qHash(const ExplorerDataKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.day, key.estimated);
}

} // namespace tallyro::ui
