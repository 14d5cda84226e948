#pragma once

#include <QObject>

class QFileDialog;

namespace tallyro::ui {

// Keeps the lists of a path's completions of a file dialog to the time the dialog shows.
//
// A list open when the dialog is answered (a typed path, then Return) would outlive it: Qt
// hides the list only once its field loses the keyboard, which a hidden dialog's field never
// does. While a list is open Qt takes no window's activation, so the window manager's turning
// to the window under the dialog would be lost: no window of the program would be active and
// the keyboard would stay on the hidden dialog's field. The lists go as the dialog goes.
//
// The dialog reads folders on a thread of its own, and a listing that comes in once it was
// answered brings up the completions of the path typed last over no dialog: the list would
// take the keyboard, and no control of the window under it would have it.
class CompletionsWhileShown final : public QObject {
public:
    // Keeps the completions of `dialog` from now on.
    static void attach(QFileDialog &dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CompletionsWhileShown(QFileDialog &dialog);

    void hideLists();

    QFileDialog &m_dialog;
};

} // namespace tallyro::ui
