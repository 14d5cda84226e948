#include "ui/locations/DialogFolderChooser.h"

#include <QDir>
#include <QFileDialog>

namespace tallyro::ui {

std::optional<QString> DialogFolderChooser::chooseDirectory(QWidget *parent,
                                                            const QString &prompt,
                                                            const QString &message)
{
    QFileDialog dialog(parent, message, QDir::homePath());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, prompt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace tallyro::ui
