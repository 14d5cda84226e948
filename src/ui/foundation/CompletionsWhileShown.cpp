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
    for (QCompleter *completer : dialog.findChildren<QCompleter *>())
        completer->popup()->installEventFilter(keeper);
}

bool CompletionsWhileShown::eventFilter(QObject *watched, QEvent *event)
{
    // Shown over a dialog that is gone: closed again once it is wholly shown, which gives the
    // keyboard back to the window that has it now.
    if (event->type() == QEvent::Show && !m_dialog.isVisible())
        QMetaObject::invokeMethod(static_cast<QWidget *>(watched), &QWidget::hide,
                                  Qt::QueuedConnection);
    return false;
}

} // namespace tallyro::ui
