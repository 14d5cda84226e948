#include "ui/foundation/FileNameField.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QLineEdit>
#include <QSignalBlocker>

namespace tallyro::ui {

void FileNameField::attach(QFileDialog &dialog)
{
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    auto *list = dialog.findChild<QAbstractItemView *>(QStringLiteral("listView"));
    if (field && list)
        new FileNameField(*field, *list, dialog);
}

FileNameField::FileNameField(QLineEdit &field, QAbstractItemView &list, QFileDialog &dialog)
    : QObject(&dialog), m_field(field), m_list(list)
{
    // After the dialog's own handlers, so that what they did to the text can be seen.
    connect(&field, &QLineEdit::textChanged, this, &FileNameField::follow);
}

void FileNameField::restart(const QString &text)
{
    m_field.setText(text);
    m_list.selectionModel()->clear();
}

void FileNameField::follow(const QString &entered)
{
    if (m_following || (m_field.text() == entered && selectionAgreesWith(entered)))
        return;
    m_following = true;
    QItemSelectionModel &selection = *m_list.selectionModel();
    selection.clearSelection();
    {
        // Put back, the text is matched to rows again and the accepting button judged by it;
        // the rows matched must not write their names over it.
        const QSignalBlocker quiet(selection);
        m_field.setText(entered);
        selection.clearSelection();
    }
    m_following = false;
}

// Nothing selected, or only the row of the folder shown that the text names: then the
// dialog's answer is the folder shown with the text.
bool FileNameField::selectionAgreesWith(const QString &text) const
{
    const QModelIndexList rows = m_list.selectionModel()->selectedRows();
    if (rows.isEmpty())
        return true;
    return rows.size() == 1 && rows.first().parent() == m_list.rootIndex()
           && rows.first().data().toString() == text;
}

} // namespace tallyro::ui
