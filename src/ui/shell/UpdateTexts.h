#pragma once

#include <QCoreApplication>
#include <QString>

#include <optional>

namespace tallyro::app {
class UpdateController;
}

namespace tallyro::shell {

// What the About window and Settings say about update checks. Only a build that offers
// updates describes them: anything else would tell the user of requests that never happen.
struct UpdateTexts {
    // What an update check sends; none while updates are unavailable.
    static std::optional<QString> checkStatement(const app::UpdateController &updates);
    // The About window's line on updates.
    static QString aboutLine(const app::UpdateController &updates);
    // The first line under the Updates tab: how updates behave, or why there are none.
    static QString behaviour(const app::UpdateController &updates);

    // Declared last: the macro leaves the members after it private.
    Q_DECLARE_TR_FUNCTIONS(UpdateTexts)
};

} // namespace tallyro::shell
