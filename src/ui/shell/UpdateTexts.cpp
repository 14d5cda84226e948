/*
 * Chooses the sentences shown about update checks, each branching on whether the controller
 * reports a reason that updates are unavailable. An available build names the feed host its checks
 * contact. An unavailable build gets either no statement or a sentence giving the reason.
 */
#include "ui/shell/UpdateTexts.h"

#include "app/UpdateController.h"

namespace tallyro::shell {

std::optional<QString> UpdateTexts::checkStatement(const app::UpdateController &updates)
{
    // A reason being present means no request is ever made, so there is nothing to describe and
    // the Updates tab's footer keeps only its behaviour line.
    if (updates.unavailable())
        return std::nullopt;
    return tr("Once a day, Tallyro asks %1 whether a newer version exists. The request "
              "names Tallyro and its version, and like any web request it shows your IP "
              "address to the server. No file names, paths or storage history are "
              "sent.")
        .arg(updates.feedHost());
}

QString UpdateTexts::aboutLine(const app::UpdateController &updates)
{
    if (updates.unavailable())
        return tr("Automatic updates aren't available in this build.");
    return tr("Once a day, Tallyro checks %1 for a newer version. Updates install only "
              "when you choose; Settings \u203a Updates turns the checks off.")
        .arg(updates.feedHost());
}

QString UpdateTexts::behaviour(const app::UpdateController &updates)
{
    if (!updates.unavailable())
        return tr("An update installs only when you choose it. If a storage check is "
                  "running, Tallyro restarts after it finishes.");
    // Reached only with a reason present. developmentBuild breaks out to the final return, which
    // also answers any reason the switch does not list.
    switch (*updates.unavailable()) {
    case app::UpdateController::Unavailable::notConfigured:
        return tr("Automatic updates aren't set up in this build.");
    case app::UpdateController::Unavailable::developmentBuild:
        break;
    }
    return tr("Updates are off in development builds, so they never replace themselves.");
}

} // namespace tallyro::shell
