/*
 * Shows the statement export's prompts: a confirmation, a save dialog for the destination with the
 * plan's summary under its file list, and success and failure alerts. It can also open the folder
 * of an exported file. Every prompt is parented to the exporter's opener window when there is one,
 * and otherwise to the main window. Alerts run modally through `runAlert`.
 */
#include "app/DialogExportPrompts.h"

#include "app/StatementExporter.h"
#include "ui/foundation/KeptFileDialog.h"
#include "ui/foundation/KeyboardReturn.h"
#include "ui/foundation/PlainTextAlert.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace tallyro::app {

namespace {

// The purpose under which `KeptFileDialog::forPurpose` is asked for the export's file dialog.
const QString dialogPurpose = QStringLiteral("statementDestination");
// The plan's summary under the dialog's file list.
const QString summaryName = QStringLiteral("statementSummary");

// Runs an alert modally; the keyboard goes back where it was once it closes.
void runAlert(QMessageBox &box)
{
    const ui::KeyboardReturn keyboardBack(box.parentWidget());
    box.exec();
}

} // namespace

// The exporter may be null; `host` then uses the main window.
DialogExportPrompts::DialogExportPrompts(QWidget *window, const StatementExporter *exporter)
    : m_window(window), m_exporter(exporter)
{
}

QWidget *DialogExportPrompts::host() const
{
    // The exporter and its opener window are each checked for null before the main window is used
    // instead.
    QWidget *const opener = m_exporter ? m_exporter->openerWindow() : nullptr;
    return opener ? opener : m_window.data();
}

bool DialogExportPrompts::confirm(const QString &title, const QString &message, bool canExport)
{
    // The title is both the window title and the alert's main text.
    QMessageBox box(QMessageBox::NoIcon, title, title, QMessageBox::NoButton, host());
    box.setInformativeText(message);
    QPushButton *exportButton =
        box.addButton(QCoreApplication::translate("DialogExportPrompts", "Export\u2026"),
                      QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(
        QCoreApplication::translate("DialogExportPrompts", "Cancel"), QMessageBox::RejectRole);
    // When export is not possible the button stays visible but disabled, and Cancel becomes the
    // default so that Return cancels.
    exportButton->setEnabled(canExport);
    box.setDefaultButton(canExport ? exportButton : cancel);
    box.setEscapeButton(cancel);
    runAlert(box);
    // The result also requires `canExport`, so a disabled Export can never count as a
    // confirmation.
    return canExport && box.clickedButton() == exportButton;
}

std::optional<QString> DialogExportPrompts::chooseDestination(const QString &suggestedName,
                                                              const QString &message)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The dialog would open a folder that is not there in the working directory instead.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QFileDialog &dialog = ui::KeptFileDialog::forPurpose(dialogPurpose, [](QFileDialog &made) {
        made.setWindowTitle(
            QCoreApplication::translate("DialogExportPrompts", "Export Statement"));
        made.setNameFilter(
            QCoreApplication::translate("DialogExportPrompts", "Comma-separated text (*.csv)"));
        made.setAcceptMode(QFileDialog::AcceptSave);
        made.setFileMode(QFileDialog::AnyFile);
        made.setDefaultSuffix(QStringLiteral("csv"));
        // Our own dialog, so that the plan's summary can be shown under the file list.
        made.setOption(QFileDialog::DontUseNativeDialog);
        // If the dialog's layout is not a grid, no summary label is added; `showPlan` then finds
        // nothing and the plan's message is not shown.
        if (auto *grid = qobject_cast<QGridLayout *>(made.layout())) {
            auto *summary = new QLabel;
            summary->setObjectName(summaryName);
            summary->setWordWrap(true);
            // The label goes in a new row below the existing widgets and spans every column.
            grid->addWidget(summary, grid->rowCount(), 0, 1, grid->columnCount());
        }
    });
    // The label is found by name rather than captured, because the dialog from `forPurpose` may
    // have been set up by an earlier call.
    const auto showPlan = [&message](QFileDialog &opened) {
        if (auto *summary = opened.findChild<QLabel *>(summaryName))
            summary->setText(message);
    };
    return ui::KeptFileDialog::choose(dialog, host(), folder, suggestedName, showPlan);
}

bool DialogExportPrompts::acknowledgeSuccess(const QString &title, const QString &message)
{
    QMessageBox box(QMessageBox::NoIcon, title, title, QMessageBox::NoButton, host());
    box.setInformativeText(message);
    ui::showAsPlainText(box);
    QPushButton *show = box.addButton(
        QCoreApplication::translate("DialogExportPrompts", "Show in File Manager"),
        QMessageBox::ActionRole);
    QPushButton *ok =
        box.addButton(QCoreApplication::translate("DialogExportPrompts", "OK"),
                      QMessageBox::RejectRole);
    // OK is both the default and the escape button, so Return and Escape just close; only clicking
    // Show returns true.
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    runAlert(box);
    return box.clickedButton() == show;
}

void DialogExportPrompts::acknowledgeFailure(const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, title, QMessageBox::NoButton, host());
    ui::showAsPlainText(box);
    // OK is the only button, and it also answers Escape.
    box.setEscapeButton(box.addButton(
        QCoreApplication::translate("DialogExportPrompts", "OK"), QMessageBox::RejectRole));
    runAlert(box);
}

void DialogExportPrompts::reveal(const QString &path)
{
    // Opens the folder that holds the file; files themselves are never launched.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

} // namespace tallyro::app
