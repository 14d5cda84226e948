/*
 * Computes the texts and enablement for the Storage checks tab. make works from three plain inputs
 * and needs no model; of reads those inputs from AppModel and passes them to make.
 */
#include "ui/shell/CheckSettingsContent.h"

#include "app/AppModel.h"
#include "app/MiniWindowController.h"
#include "ui/shell/ShellText.h"

#include <QLocale>
#include <QWidget>

namespace tallyro::shell {

CheckSettingsContent CheckSettingsContent::make(bool checksPaused, std::size_t activeLocations,
                                                bool miniWindowVisible)
{
    CheckSettingsContent content;
    content.checksAutomatically = !checksPaused;
    // With 0 active locations the automatic checkbox is disabled.
    content.automaticEnabled = activeLocations > 0;
    // The interval can be changed only while checks are not paused.
    content.intervalEnabled = !checksPaused;
    for (const int minutes : app::AppSettings::checkIntervalChoices)
        content.intervals.push_back({minutes, tr("%1 minutes").arg(QLocale().toString(minutes))});
    content.includedLocations = QLocale().toString(qulonglong(activeLocations));
    content.scheduleFooter = checksPaused
        ? tr("Checks paused. Check Now (%1) still runs a single check without resuming "
             "them.")
              .arg(shortcutText(QKeySequence(Qt::CTRL | Qt::Key_R)))
        : tr("Tallyro checks when it opens and then on this schedule while it's "
             "running, including when its window is closed. After your computer sleeps, it "
             "runs one catch-up check.");
    content.miniWindowButton = miniWindowVisible ? tr("Close") : tr("Open");
    content.miniWindowSpoken =
        miniWindowVisible ? tr("Close Mini Window") : tr("Open Mini Window");
    return content;
}

CheckSettingsContent CheckSettingsContent::of(app::AppModel &model)
{
    const QWidget *panel = model.miniWindow().panel();
    // A null panel counts as closed, just as a hidden one does.
    return make(model.checksPaused(), model.activeRecords().size(),
                panel && panel->isVisible());
}

} // namespace tallyro::shell
