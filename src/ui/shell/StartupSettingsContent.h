#pragma once

#include "app/LoginItemStatus.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

namespace tallyro::shell {

// What the "Startup" tab shows for an open-at-login status and the failure of its last
// change.
struct StartupSettingsContent {
    bool opensAtLogin = false;
    bool opensAtLoginEnabled = false;
    bool quietEnabled = false;
    // First in the footer: a failure, or why it is unavailable.
    std::optional<QString> message;
    QString explanation;
    QString closingNote;

    static StartupSettingsContent make(const app::LoginItemStatus &status,
                                       const std::optional<QString> &error);

    // Declared last: the macro leaves the members after it private.
    Q_DECLARE_TR_FUNCTIONS(StartupSettingsContent)
};

} // namespace tallyro::shell
