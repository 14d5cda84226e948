#include "ui/locations/DialogFolderChooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>

namespace tallyro::ui {

std::optional<QString> DialogFolderChooser::chooseDirectory(QWidget *parent,
                                                            const QString &prompt,
                                                            const QString &message)
{
    const QPointer<QWidget> opener = QApplication::focusWidget();
    QFileDialog dialog(parent, message, QDir::homePath());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, prompt);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // Without a window manager to hand the keyboard back, no control would have it once the
    // dialog has closed: it returns to the control that opened the dialog.
    if (opener) {
        opener->activateWindow();
        opener->setFocus(Qt::OtherFocusReason);
    }
    if (!chosen)
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace tallyro::ui
