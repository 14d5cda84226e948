/*
 * Moves typed text to the target through one pause on a DebounceTimer; every entry point except
 * commit stops the timer first, so an abandoned pause never applies an old text.
 */
#include "ui/activity/SearchDebouncer.h"

namespace tallyro::ui {

SearchDebouncer::SearchDebouncer(DebounceTimer &timer, Target target)
    : m_timer(timer), m_target(std::move(target))
{
}

void SearchDebouncer::appear()
{
    m_timer.stop();
    m_text = m_target.appliedSearch();
}

void SearchDebouncer::disappear()
{
    m_timer.stop();
}

void SearchDebouncer::setText(const QString &text)
{
    m_timer.stop();
    m_text = text;
    // Typing back to the applied search starts no pause, so nothing is applied and the page is not
    // reset.
    if (m_text != m_target.appliedSearch())
        m_timer.start(pause, [this] { pauseEnded(); });
}

void SearchDebouncer::commit()
{
    m_target.applySearch(m_text);
}

void SearchDebouncer::clear()
{
    m_timer.stop();
    m_text.clear();
    m_target.applySearch(m_text);
}

void SearchDebouncer::pauseEnded()
{
    m_target.applySearch(m_text);
    m_target.showFirstPage();
}

} // namespace tallyro::ui
