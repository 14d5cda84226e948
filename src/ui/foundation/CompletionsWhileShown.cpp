#include "ui/foundation/CompletionsWhileShown.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QFileDialog>

namespace tallyro::ui {

CompletionsWhileShown::CompletionsWhileShown(QFileDialog &dialog)
    : QObject(&dialog), m_dialog(dialog)
{
}

void CompletionsWhileShown::attach(QFileDialog &dialog)
{
    auto *keeper = new CompletionsWhileShown(dialog);
    dialog.installEventFilter(keeper);
    for (QCompleter *completer : dialog.findChildren<QCompleter *>())
        completer->popup()->installEventFilter(keeper);
}

bool CompletionsWhileShown::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && watched == &m_dialog) {
        // At once: the window manager's turning to the window under the dialog is handled
        // later, and Qt would drop it while a list is open.
        hideLists();
    } else if (event->type() == QEvent::Show && watched != &m_dialog && !m_dialog.isVisible()) {
        // Shown over a dialog that is gone: closed again once it is wholly shown, which gives
        // the keyboard back to the window that has it now.
        QMetaObject::invokeMethod(static_cast<QWidget *>(watched), &QWidget::hide,
                                  Qt::QueuedConnection);
    }
    return false;
}

void CompletionsWhileShown::hideLists()
{
    for (QCompleter *completer : m_dialog.findChildren<QCompleter *>())
        completer->popup()->hide();
}

} // namespace tallyro::ui
