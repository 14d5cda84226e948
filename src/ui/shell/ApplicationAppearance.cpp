/*
 * Sets the application-wide palette from an appearance mode at standard text size. Also builds the
 * critical alert for a launch that cannot go on, applying that palette first so the alert matches
 * the user's appearance.
 */
#include "ApplicationAppearance.h"

#include "ui/foundation/PlainTextAlert.h"
#include "ui/frame/FramePalette.h"
#include "ui/frame/WindowEnvironment.h"

#include <QApplication>

namespace tallyro::shell {

void applyApplicationAppearance(app::AppearanceMode appearance)
{
    QApplication::setPalette(
        ui::framePalette(ui::windowEnvironment(appearance, ui::TextSize::standard)));
}

std::unique_ptr<QMessageBox> launchRefusalAlert(const QString &text, const QString &detail,
                                                app::AppearanceMode appearance)
{
    // The palette is applied before the box is created, so the box is drawn in it.
    applyApplicationAppearance(appearance);
    auto alert = std::make_unique<QMessageBox>(QMessageBox::Critical,
                                               QApplication::applicationName(), text);
    alert->setInformativeText(detail);
    // The detail names the data folder.
    ui::showAsPlainText(*alert);
    // Returned unshown, so the caller decides when and how to show it.
    return alert;
}

} // namespace tallyro::shell
