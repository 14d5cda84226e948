#pragma once

#include "app/ExportPrompts.h"

#include <QPointer>
#include <QWidget>

namespace tallyro::app {

// The export flow's dialogs as real windows over the main window: message boxes for the
// alerts and a file dialog for comma-separated text.
class DialogExportPrompts final : public ExportPrompts {
public:
    explicit DialogExportPrompts(QWidget *window);

    bool confirm(const QString &title, const QString &message, bool canExport) override;
    std::optional<QString> chooseDestination(const QString &suggestedName,
                                             const QString &message) override;
    bool acknowledgeSuccess(const QString &title, const QString &message) override;
    void acknowledgeFailure(const QString &title) override;
    void reveal(const QString &path) override;

private:
    QPointer<QWidget> m_window;
};

} // namespace tallyro::app
