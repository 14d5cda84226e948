#pragma once

class QWidget;

namespace tallyro::ui {

// Lets Escape close `window`, as it closes the program's sheets and alerts.
void closeOnEscape(QWidget &window);

} // namespace tallyro::ui
