/*
 * Cancelling a second time neither changes the token nor emits again.
 */
#include "app/CancellationToken.h"

namespace tallyro::app {

void CancellationToken::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    emit cancelled();
}

} // namespace tallyro::app
