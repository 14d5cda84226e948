#pragma once

#include "app/LoginItemControlling.h"

#include <QString>

namespace tallyro::app {

// Open at login through the desktop's autostart entry for this program.
class SystemLoginItem final : public LoginItemControlling {
public:
    // The running executable unless another program is given.
    explicit SystemLoginItem(QString program = {});

    LoginItemStatus status() const override;
    // Throws platform::AutostartError.
    void setEnabled(bool enabled) override;
    // The desktops keep no settings page that could be opened for this.

private:
    QString m_program;
};

} // namespace tallyro::app
