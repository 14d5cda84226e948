/*
 * Turns a login-item status and the last change's failure into what the Startup tab shows, with no
 * widgets involved, so the form only copies the result. The quiet switch can be used only while
 * opening at login is enabled.
 */
#include "ui/shell/StartupSettingsContent.h"

#include "ui/shell/ShellText.h"

namespace tallyro::shell {

StartupSettingsContent StartupSettingsContent::make(const app::LoginItemStatus &status,
                                                    const std::optional<QString> &error)
{
    using Kind = app::LoginItemStatus::Kind;
    StartupSettingsContent content;
    content.opensAtLogin = status.kind == Kind::enabled;
    content.opensAtLoginEnabled = status.kind != Kind::unavailable;
    content.quietEnabled = content.opensAtLogin;
    // A failure of the last change takes precedence: with an unavailable status and a failure, the
    // footer shows the failure, not the status message.
    if (error)
        content.message = error;
    else if (status.kind == Kind::unavailable)
        content.message = status.message;
    content.explanation = tr("When opened at login without the window, Tallyro stays in "
                             "the tray. Opening Tallyro yourself always shows the "
                             "window.");
    content.closingNote = tr("Closing the window keeps Tallyro running and checking. "
                             "Quit (%1) stops all checks.")
                              .arg(shortcutText(QKeySequence(Qt::CTRL | Qt::Key_Q)));
    return content;
}

} // namespace tallyro::shell
