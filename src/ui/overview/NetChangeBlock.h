#pragma once

#include "history/DayState.h"
#include "history/LocalDay.h"
#include "ui/activity/RowButton.h"

#include <functional>

namespace tallyro::ui {

// The day's net change in the scope: space added less space freed, or a dash on a day
// without a check. Activating it opens the day's changes.
class NetChangeBlock : public RowButton
{
    Q_OBJECT

public:
    NetChangeBlock(history::LocalDay day, const history::DayState &state,
                   std::function<void()> action, QWidget *parent = nullptr);

    // Added less freed of a recorded day; 0 otherwise.
    static std::int64_t netChange(const history::DayState &state);
    static QString explanation(const history::DayState &state);
    static QString spokenLabel(history::LocalDay day, const history::DayState &state);
    static QString hint();

private:
    static QWidget *makeContent(history::LocalDay day, const history::DayState &state);
};

} // namespace tallyro::ui
