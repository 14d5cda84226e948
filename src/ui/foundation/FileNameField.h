#pragma once

#include <QObject>

class QAbstractItemView;
class QFileDialog;
class QLineEdit;

namespace tallyro::ui {

// The name field of one of Qt's own file dialogs, made what decides the dialog's answer: the
// folder shown with the field's text, or the folder alone when the field is empty.
//
// The dialog keeps the field and its list's selection in step both ways, and which way by
// which of them has the keyboard. Text put in the field without the keyboard, as accessibility
// tools put it, adds the rows it names to those selected before; the dialog then writes the
// names of all of them over that text and answers with the first. Here the field wins: rows it
// doesn't name are let go, and its text stays as it was put.
class FileNameField final : public QObject {
    Q_OBJECT

public:
    // Gives `dialog` its field; a dialog of the desktop's own has none.
    static void attach(QFileDialog &dialog);

    // Puts `text` in the field with nothing selected in the list, as a new dialog starts.
    void restart(const QString &text);

private:
    FileNameField(QLineEdit &field, QAbstractItemView &list, QFileDialog &dialog);

    void follow(const QString &entered);
    bool selectionAgreesWith(const QString &text) const;

    QLineEdit &m_field;
    // The plain list; the detailed one shares its selection.
    QAbstractItemView &m_list;
    bool m_following = false;
};

} // namespace tallyro::ui
