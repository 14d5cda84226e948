/*
 * Turns the adder's pending replacement and notice into window-modal message boxes over the page,
 * showing at most one at a time. Each `changed` signal from the adder runs `present`, which picks
 * the confirmation before the notice. Each dialog's `finished` handler clears the adder's state
 * for what it showed, forgets the open dialog and calls `present` again. That way a question that
 * arrived while the dialog was up appears next. Dialogs delete themselves on close; `m_open` is
 * cleared by hand before `present` runs again.
 */
#include "ui/locations/LocationAdderAlerts.h"

#include "ui/foundation/LiteralTitle.h"
#include "ui/foundation/PlainTextAlert.h"
#include "ui/locations/LocationAdder.h"

#include <QMessageBox>
#include <QPushButton>

namespace tallyro::ui {

LocationAdderAlerts::LocationAdderAlerts(LocationAdder &adder, QWidget *page)
    : QObject(page), m_adder(adder), m_page(page)
{
    // The adder signals any change to either the pending replacement or the notice; `present`
    // decides which dialog, if any, that calls for.
    connect(&adder, &LocationAdder::changed, this, &LocationAdderAlerts::present);
}

void LocationAdderAlerts::present()
{
    // The next question waits until the dialog that shows has closed.
    if (m_open)
        return;
    // The confirmation wins when both are set; the notice then shows once the confirmation's
    // `finished` handler calls `present` again.
    if (m_adder.pendingReplacement())
        showConfirmation();
    else if (m_adder.notice())
        showNotice();
}

void LocationAdderAlerts::showConfirmation()
{
    // The title fills both the window title and the main text; the longer message goes below it as
    // informative text.
    auto *dialog = new QMessageBox(QMessageBox::Question, m_adder.replacementTitle(),
                                   m_adder.replacementTitle(), QMessageBox::NoButton, m_page);
    dialog->setObjectName(QString::fromLatin1(confirmationName));
    dialog->setInformativeText(m_adder.replacementMessage());
    showAsPlainText(*dialog);
    // The button's title holds a name, whose "&" would otherwise mark a shortcut letter.
    QPushButton *include = dialog->addButton(QString(), QMessageBox::AcceptRole);
    setLiteralTitle(*include, m_adder.replacementAction());
    dialog->addButton(QMessageBox::Cancel);
    dialog->setDefaultButton(include);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // `finished` fires for every way of closing, Escape included, so anything other than the
    // include button counts as declining.
    connect(dialog, &QMessageBox::finished, this, [this, dialog, include] {
        if (dialog->clickedButton() == include)
            m_adder.acceptReplacement();
        else
            m_adder.clearReplacement();
        // Cleared before `present`, which would otherwise see the closing dialog as still open and
        // return early.
        m_open.clear();
        present();
    });
    m_open = dialog;
    dialog->open();
}

void LocationAdderAlerts::showNotice()
{
    // Copied out, because `clearNotice` later resets the adder's optional while this text is still
    // wanted for the dialog.
    const QString text = *m_adder.notice();
    auto *dialog =
        new QMessageBox(QMessageBox::Information, text, text, QMessageBox::Ok, m_page);
    dialog->setObjectName(QString::fromLatin1(noticeName));
    showAsPlainText(*dialog);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QMessageBox::finished, this, [this] {
        m_adder.clearNotice();
        m_open.clear();
        present();
    });
    m_open = dialog;
    dialog->open();
}

} // namespace tallyro::ui
