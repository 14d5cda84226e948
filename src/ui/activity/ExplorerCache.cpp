/*
 * Serves the one cached output: an equal key returns it untouched, and a first call or a different
 * key runs compute and replaces both output and key.
 */
#include "ui/activity/ExplorerCache.h"

namespace tallyro::ui {

const ExplorerOutput &ExplorerCache::output(const Key &key,
                                            const std::function<ExplorerOutput()> &compute)
{
    if (m_key && *m_key == key)
        return m_output;
    m_output = compute();
    m_key = key;
    return m_output;
}

} // namespace tallyro::ui
