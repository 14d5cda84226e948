#include "ui/foundation/KeptFileDialog.h"

#include "ui/foundation/CompletionsWhileShown.h"
#include "ui/foundation/FileNameField.h"
#include "ui/foundation/KeyboardReturn.h"
#include "ui/foundation/ShownFolderRow.h"
#include "ui/foundation/SuffixedFileDialog.h"

#include <QFileDialog>
#include <QHash>
#include <QWindow>

namespace tallyro::ui::KeptFileDialog {

namespace {

// Never destroyed, like the dialogs they name.
QHash<QString, QFileDialog *> &dialogs()
{
    static auto *const made = new QHash<QString, QFileDialog *>;
    return *made;
}

// Over the opener's window, as a dialog of that window is placed, though no window owns it.
void placeOver(QFileDialog &dialog, QWidget *window)
{
    dialog.winId();
    dialog.windowHandle()->setTransientParent(window->windowHandle());
    if (!dialog.testAttribute(Qt::WA_Resized))
        dialog.resize(dialog.sizeHint());
    dialog.move(window->geometry().center() - dialog.rect().center());
}

} // namespace

QFileDialog &forPurpose(const QString &purpose, const std::function<void(QFileDialog &)> &setUp)
{
    QFileDialog *&dialog = dialogs()[purpose];
    if (!dialog) {
        // No parent: a window that goes away would take the dialog with it.
        dialog = new SuffixedFileDialog;
        dialog->setObjectName(purpose);
        dialog->setWindowModality(Qt::ApplicationModal);
        setUp(*dialog);
        FileNameField::attach(*dialog);
        CompletionsWhileShown::attach(*dialog);
        ShownFolderRow::attach(*dialog);
    }
    return *dialog;
}

std::optional<QString> choose(QFileDialog &dialog, QWidget *opener, const QString &folder,
                              const QString &name, const Dressing &dress)
{
    if (dialog.isVisible()) {
        dialog.raise();
        dialog.activateWindow();
        return std::nullopt;
    }
    if (dress)
        dress(dialog);
    dialog.setDirectory(folder);
    // A dialog of the desktop's own has no field of ours: it is only told the name.
    if (auto *field = dialog.findChild<FileNameField *>())
        field->restart(name);
    else
        dialog.selectFile(name);
    if (opener)
        placeOver(dialog, opener->window());
    const KeyboardReturn keyboardBack(opener);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

bool anyMade()
{
    return !dialogs().isEmpty();
}

} // namespace tallyro::ui::KeptFileDialog
