#include "app/DialogExportPrompts.h"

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

DialogExportPrompts::DialogExportPrompts(QWidget *window) : m_window(window) {}

bool DialogExportPrompts::confirm(const QString &title, const QString &message, bool canExport)
{
    QMessageBox box(QMessageBox::NoIcon, title, title, QMessageBox::NoButton, m_window);
    box.setInformativeText(message);
    QPushButton *exportButton =
        box.addButton(QCoreApplication::translate("DialogExportPrompts", "Export\u2026"),
                      QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(
        QCoreApplication::translate("DialogExportPrompts", "Cancel"), QMessageBox::RejectRole);
    exportButton->setEnabled(canExport);
    box.setDefaultButton(canExport ? exportButton : cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return canExport && box.clickedButton() == exportButton;
}

std::optional<QString> DialogExportPrompts::chooseDestination(const QString &suggestedName,
                                                              const QString &message)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The dialog would open a folder that is not there in the working directory instead.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QFileDialog dialog(m_window,
                       QCoreApplication::translate("DialogExportPrompts", "Export Statement"),
                       QDir(folder).filePath(suggestedName),
                       QCoreApplication::translate("DialogExportPrompts",
                                                   "Comma-separated text (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // Our own dialog, so that the plan's summary can be shown under the file list.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout())) {
        auto *summary = new QLabel(message);
        summary->setWordWrap(true);
        grid->addWidget(summary, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

bool DialogExportPrompts::acknowledgeSuccess(const QString &title, const QString &message)
{
    QMessageBox box(QMessageBox::NoIcon, title, title, QMessageBox::NoButton, m_window);
    box.setInformativeText(message);
    ui::showAsPlainText(box);
    QPushButton *show = box.addButton(
        QCoreApplication::translate("DialogExportPrompts", "Show in File Manager"),
        QMessageBox::ActionRole);
    QPushButton *ok =
        box.addButton(QCoreApplication::translate("DialogExportPrompts", "OK"),
                      QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return box.clickedButton() == show;
}

void DialogExportPrompts::acknowledgeFailure(const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, title, QMessageBox::NoButton, m_window);
    ui::showAsPlainText(box);
    box.setEscapeButton(box.addButton(
        QCoreApplication::translate("DialogExportPrompts", "OK"), QMessageBox::RejectRole));
    box.exec();
}

void DialogExportPrompts::reveal(const QString &path)
{
    // Opens the folder that holds the file; files themselves are never launched.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

} // namespace tallyro::app
