#pragma once

#include "ui/shell/BuildInfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

namespace tallyro::app {
class UpdateController;
}

namespace tallyro::shell {

// What the "Updates" tab shows. A build without updates says so and offers no control.
struct UpdateSettingsContent {
    bool offersUpdates = false;
    bool checksAutomatically = false;
    QString lastChecked;
    QString version;
    bool checkEnabled = false;
    std::vector<QString> footer;

    static UpdateSettingsContent make(const app::UpdateController &updates,
                                      const BuildInfo &build,
                                      const QLocale &locale = QLocale());

    // Declared last: the macro leaves the members after it private.
    Q_DECLARE_TR_FUNCTIONS(UpdateSettingsContent)
};

} // namespace tallyro::shell
