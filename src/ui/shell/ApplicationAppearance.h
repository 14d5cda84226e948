#pragma once

#include "app/AppearanceMode.h"

#include <QMessageBox>
#include <QString>

#include <memory>

namespace tallyro::shell {

// Dialogs and windows without a theme of their own take the application's palette.
void applyApplicationAppearance(app::AppearanceMode appearance);

// The alert of a launch that can't go on, in the user's appearance: it may show before any
// window of the program has set the application's palette.
std::unique_ptr<QMessageBox> launchRefusalAlert(const QString &text, const QString &detail,
                                                app::AppearanceMode appearance);

} // namespace tallyro::shell
