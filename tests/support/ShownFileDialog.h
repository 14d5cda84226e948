#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCompleter>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tallyro::testing {

// The file dialog that shows, used as a person or an assistive tool uses it: through its list
// of the folder shown, its name field and its accepting button.
class ShownFileDialog {
public:
    // Acts on the file dialog once it shows, also when it opens on a later turn of the event
    // loop; a dialog still open afterwards is cancelled. One that never shows is a failure,
    // and then `neverShown` runs.
    static void whenShown(const std::function<void(ShownFileDialog &)> &act,
                          const std::function<void()> &neverShown = {})
    {
        actOnceShown(act, neverShown, QDeadlineTimer(60'000), 0);
    }

    // What it shows, as text that a failed expectation prints.
    std::string title() const { return m_dialog.windowTitle().toStdString(); }
    std::string folder() const { return m_dialog.directory().absolutePath().toStdString(); }
    std::string fieldText() const { return field().text().toStdString(); }

    std::vector<std::string> selectedNames() const
    {
        std::vector<std::string> names;
        for (const QModelIndex &row : view().selectionModel()->selectedRows())
            names.push_back(row.data().toString().toStdString());
        return names;
    }

    // The commands it offers now, by their titles: its tool buttons and the items of the
    // list's context menu, as the mouse or the menu key opens it.
    std::vector<std::string> offeredCommands() const
    {
        std::vector<std::string> offered;
        for (const QToolButton *button : m_dialog.findChildren<QToolButton *>()) {
            if (button->isVisible() && button->isEnabled())
                offered.push_back(button->toolTip().toStdString());
        }
        QTimer::singleShot(0, [&offered] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) {
                ADD_FAILURE() << "no context menu shows";
                return;
            }
            for (const QAction *item : menu->actions()) {
                if (item->isVisible() && item->isEnabled() && !item->isSeparator())
                    offered.push_back(item->text().toStdString());
            }
            menu->close();
        });
        emit view().customContextMenuRequested(view().viewport()->rect().bottomRight());
        return offered;
    }

    // Clicks the row of `name` in the list, as the mouse does.
    void pick(const QString &name)
    {
        QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, rowRect(name).center());
    }

    // Types `text` over the name field's text with keys.
    void type(const QString &text)
    {
        field().setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&field(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&field(), text);
    }

    // Types `text` as `type` does, and waits until the field's list of completions shows.
    void typeTillCompletionsShow(const QString &text)
    {
        type(text);
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                const QCompleter *completer = field().completer();
                return completer && completer->popup()->isVisible();
            },
            60'000))
            << "no completions show for " << text.toStdString();
    }

    // Puts `text` in the name field as AT-SPI's EditableText does for voice control and
    // scripting tools: through the field's accessibility interface, with no keys, and the
    // keyboard left where it was.
    void setThroughAccessibility(const QString &text)
    {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&field());
        accessible->editableTextInterface()->replaceText(
            0, accessible->textInterface()->characterCount(), text);
    }

    // Clicks the accepting button. A question about replacing a file is answered No; what it
    // asked is returned, nothing when it asked none.
    std::string accept()
    {
        const auto asked = answerQuestionNo();
        const auto role = m_dialog.acceptMode() == QFileDialog::AcceptOpen
                              ? QDialogButtonBox::Open
                              : QDialogButtonBox::Save;
        m_dialog.findChild<QDialogButtonBox *>()->button(role)->click();
        return *asked;
    }

    // Presses Enter where the keyboard is: on an open list of completions, or else the control
    // with the focus. Any question the dialog asks then (a folder not found, a file to replace)
    // is a failure, answered No so that the test goes on.
    void pressEnter()
    {
        QWidget *keyboard = QApplication::activePopupWidget();
        if (!keyboard)
            keyboard = QApplication::focusWidget();
        ASSERT_NE(keyboard, nullptr) << "no control has the keyboard";
        const auto asked = answerQuestionNo();
        QTest::keyClick(keyboard, Qt::Key_Return);
        EXPECT_EQ(*asked, "") << "the file dialog asked about what was typed";
    }

    // Whether the dialog still shows: an answer it took closes it.
    bool isShown() const { return m_dialog.isVisible(); }

private:
    explicit ShownFileDialog(QFileDialog &dialog) : m_dialog(dialog) {}

    // Looks for the dialog after `delay` milliseconds, and again until the deadline.
    static void actOnceShown(const std::function<void(ShownFileDialog &)> &act,
                             const std::function<void()> &neverShown, QDeadlineTimer deadline,
                             int delay)
    {
        QTimer::singleShot(delay, [act, neverShown, deadline] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                if (!deadline.hasExpired()) {
                    actOnceShown(act, neverShown, deadline, 10);
                    return;
                }
                ADD_FAILURE() << "no file dialog shows";
                if (neverShown)
                    neverShown();
                return;
            }
            ShownFileDialog shown(*dialog);
            // Its own keyboard, not only its window's: a dialog over another window counts as
            // active as soon as that window is.
            EXPECT_TRUE(
                QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }))
                << "the file dialog never takes the keyboard";
            act(shown);
            if (dialog->isVisible())
                dialog->reject();
        });
    }

    // Answers No to a question the dialog asks while it is being answered, as it asks before
    // it closes: left open, the question's own event loop would never end. What it asked, once
    // the answer is given; nothing when it asked none.
    static std::shared_ptr<std::string> answerQuestionNo()
    {
        auto asked = std::make_shared<std::string>();
        QTimer::singleShot(0, [asked] {
            if (auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                *asked = question->text().toStdString();
                question->reject();
            }
        });
        return asked;
    }

    QLineEdit &field() const
    {
        return *m_dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    }

    // The list the dialog shows: the detailed one or the plain one.
    QAbstractItemView &view() const
    {
        const bool detailed = m_dialog.viewMode() == QFileDialog::Detail;
        return *m_dialog.findChild<QAbstractItemView *>(
            detailed ? QStringLiteral("treeView") : QStringLiteral("listView"));
    }

    QModelIndex rowOf(const QString &name) const
    {
        const QAbstractItemModel &listed = *view().model();
        for (int row = 0; row < listed.rowCount(view().rootIndex()); ++row) {
            const QModelIndex index = listed.index(row, 0, view().rootIndex());
            if (index.data().toString() == name)
                return index;
        }
        return {};
    }

    // Where the row of `name` shows, once the folder's listing has come to it.
    QRect rowRect(const QString &name) const
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return rowOf(name).isValid(); }, 60'000))
            << "no row " << name.toStdString();
        view().scrollTo(rowOf(name));
        return view().visualRect(rowOf(name));
    }

    QFileDialog &m_dialog;
};

} // namespace tallyro::testing
