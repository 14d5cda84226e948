#pragma once

#include "app/ExportPrompts.h"

#include <QPointer>
#include <QWidget>

namespace tallyro::app {

class StatementExporter;

// The export flow's dialogs as real windows: message boxes for the alerts and a file dialog
// for comma-separated text. Each shows over the window the flow was started from, the main
// window unless told otherwise, and hands the keyboard back once it closes.
class DialogExportPrompts final : public ExportPrompts {
public:
    // Over `window`, or over the window a flow of `exporter` was started from.
    explicit DialogExportPrompts(QWidget *window, const StatementExporter *exporter = nullptr);

    bool confirm(const QString &title, const QString &message, bool canExport) override;
    std::optional<QString> chooseDestination(const QString &suggestedName,
                                             const QString &message) override;
    bool acknowledgeSuccess(const QString &title, const QString &message) override;
    void acknowledgeFailure(const QString &title) override;
    void reveal(const QString &path) override;

private:
    QWidget *host() const;

    QPointer<QWidget> m_window;
    const StatementExporter *m_exporter;
};

} // namespace tallyro::app
