#pragma once

#include "ui/activity/DebounceTimer.h"

#include <QString>

#include <chrono>
#include <functional>

namespace tallyro::ui {

// Carries the text typed into a search field to the explorer's state: 0.18 s after typing
// stops (then the results start on their first page), at once on Return, and as an empty
// text when the field is cleared. A cleared or abandoned text never arrives later.
class SearchDebouncer {
public:
    static constexpr std::chrono::milliseconds pause{180};

    struct Target {
        // The search the explorer's state holds.
        std::function<QString()> appliedSearch;
        std::function<void(const QString &)> applySearch;
        std::function<void()> showFirstPage;
    };

    SearchDebouncer(DebounceTimer &timer, Target target);

    const QString &text() const { return m_text; }
    bool isPending() const { return m_timer.isActive(); }

    // The field shows the search in force; nothing is pending.
    void appear();
    // Nothing typed so far reaches the state.
    void disappear();
    // A keystroke: the previous pause is abandoned; a text that differs from the applied one
    // starts a new pause.
    void setText(const QString &text);
    // Return: applies the text now, page untouched. A pause under way still ends normally.
    void commit();
    // The clear button and Escape: empties the field and the search, and drops the pause.
    void clear();

private:
    void pauseEnded();

    DebounceTimer &m_timer;
    Target m_target;
    QString m_text;
};

} // namespace tallyro::ui
