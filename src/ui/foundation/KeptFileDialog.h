#pragma once

#include <QString>

#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

namespace tallyro::ui {

// The file dialogs of the process, one per purpose, made on first use and never destroyed.
// A dialog reads the folder it shows on a thread of its own, and destroying it waits for that
// thread: one left inside a file system that stopped answering (a share beside the folder
// shown) would freeze the window until the share answers. Each opening reuses the dialog.
// A name saved ends in the dialog's default suffix, whatever dots it holds.
namespace KeptFileDialog {

// The dialog for `purpose`; `setUp` makes a new one what every opening of it needs.
QFileDialog &forPurpose(const QString &purpose, const std::function<void(QFileDialog &)> &setUp);

// What one opening of a dialog shows of its request: its title, its accepting button, a
// message of its own.
using Dressing = std::function<void(QFileDialog &)>;

// Runs the dialog modally over the window of `opener`, then hands the keyboard back to the
// control that had it. Each opening starts as a new dialog would: at `folder`, with `name` in
// its name field and nothing selected from the last one, dressed by `dress`. The chosen file
// or folder is the folder shown with the name field's text, or none when cancelled. Asked
// again while it shows, it brings the dialog forward, changes nothing of it and answers none:
// what is chosen there goes to the request that opened it.
std::optional<QString> choose(QFileDialog &dialog, QWidget *opener, const QString &folder,
                              const QString &name = {}, const Dressing &dress = {});

// Whether a dialog was made: then the reading of one may still wait in a file system, and
// ending the process must not wait for it.
bool anyMade();

} // namespace KeptFileDialog

} // namespace tallyro::ui
