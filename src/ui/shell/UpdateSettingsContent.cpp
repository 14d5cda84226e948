/*
 * Builds the plain values the Updates tab displays from the update controller and the build, so
 * the tab can show them without asking the controller itself. The footer always starts with the
 * behaviour line and gets the check statement only when the build offers updates.
 */
#include "ui/shell/UpdateSettingsContent.h"

#include "app/UpdateController.h"
#include "history/DayLabelFormatter.h"
#include "ui/shell/UpdateTexts.h"

namespace tallyro::shell {

UpdateSettingsContent UpdateSettingsContent::make(const app::UpdateController &updates,
                                                  const BuildInfo &build,
                                                  const QLocale &locale)
{
    UpdateSettingsContent content;
    content.offersUpdates = !updates.unavailable();
    content.checksAutomatically = updates.checksAutomatically();
    const std::optional<QDateTime> last = updates.lastUpdateCheckDate();
    // With no recorded check the tab shows "Never"; otherwise the moment is formatted for the
    // given locale.
    content.lastChecked = last ? history::DayLabelFormatter::formatMoment(*last, locale)
                               : tr("Never");
    content.version = build.versionText();
    content.checkEnabled = updates.canCheckForUpdates();
    content.footer.push_back(UpdateTexts::behaviour(updates));
    if (const std::optional<QString> statement = UpdateTexts::checkStatement(updates))
        content.footer.push_back(*statement);
    return content;
}

} // namespace tallyro::shell
