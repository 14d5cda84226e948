#pragma once

#include <QObject>

class QFileDialog;

namespace tallyro::ui {

// Keeps the lists of a path's completions of a file dialog to the time the dialog shows. The
// dialog reads folders on a thread of its own, and a listing that comes in once it was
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

    QFileDialog &m_dialog;
};

} // namespace tallyro::ui
