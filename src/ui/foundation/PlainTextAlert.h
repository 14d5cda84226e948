#pragma once

class QMessageBox;

namespace tallyro::ui {

// Makes an alert show its message and its informative text exactly as written. Both may hold
// names, and a name such as "<b>x" would otherwise turn the whole text into markup; the
// alert's own format setting reaches its message only.
void showAsPlainText(QMessageBox &alert);

} // namespace tallyro::ui
