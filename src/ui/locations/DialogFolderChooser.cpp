#include "ui/locations/DialogFolderChooser.h"

#include "ui/foundation/KeptFileDialog.h"

#include <QDir>
#include <QFileDialog>

namespace tallyro::ui {

std::optional<QString> DialogFolderChooser::chooseDirectory(QWidget *parent,
                                                            const QString &prompt,
                                                            const QString &message)
{
    QFileDialog &dialog =
        KeptFileDialog::forPurpose(QStringLiteral("folderChooser"), [](QFileDialog &made) {
            made.setFileMode(QFileDialog::Directory);
            made.setOption(QFileDialog::ShowDirsOnly);
        });
    dialog.setWindowTitle(message);
    dialog.setLabelText(QFileDialog::Accept, prompt);
    return KeptFileDialog::choose(dialog, parent, QDir::homePath());
}

} // namespace tallyro::ui
