#pragma once

#include <QString>

#include <optional>

namespace tallyro::app {

// The dialogs of the export flow. The application shows real ones; tests answer them.
class ExportPrompts {
public:
    virtual ~ExportPrompts() = default;

    // The confirmation alert: true for "Export…", false for "Cancel" or dismissal.
    virtual bool confirm(const QString &title, const QString &message, bool canExport) = 0;
    // The save panel for comma-separated text: the chosen file, or none when cancelled.
    virtual std::optional<QString> chooseDestination(const QString &suggestedName,
                                                     const QString &message) = 0;
    // The success alert: true for "Show in File Manager", false for "OK".
    virtual bool acknowledgeSuccess(const QString &title, const QString &message) = 0;
    virtual void acknowledgeFailure(const QString &title) = 0;
    // Shows the file selected in the file manager.
    virtual void reveal(const QString &path) = 0;
};

} // namespace tallyro::app
