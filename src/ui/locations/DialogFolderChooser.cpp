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
            // It chooses a folder and changes none: no folder made, renamed or deleted in it.
            // The list's context menu offers New Folder only while its button shows.
            made.setOption(QFileDialog::ReadOnly);
            if (auto *newFolder = made.findChild<QWidget *>(QStringLiteral("newFolderButton")))
                newFolder->hide();
        });
    return KeptFileDialog::choose(dialog, parent, QDir::homePath(), {},
                                  [&](QFileDialog &opened) {
                                      opened.setWindowTitle(message);
                                      opened.setLabelText(QFileDialog::Accept, prompt);
                                  });
}

} // namespace tallyro::ui
