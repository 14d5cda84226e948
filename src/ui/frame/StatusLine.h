#pragma once

#include <QCoreApplication>
#include <QString>

#include <optional>

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

// What the status bar shows for the model's state.
struct StatusLine {
    enum class Trailing { none, exampleMark, text };

    // The running form, with "Stop", only while a check of the user's own history runs.
    bool running = false;
    QString runningText;
    // The idle form.
    QString lastChecked;
    QString included;
    std::optional<QString> notice;
    // At the right: the example mark, "Checks paused." or the schedule, or nothing.
    Trailing trailing = Trailing::none;
    QString trailingText;

    bool operator==(const StatusLine &) const = default;

    // Declared last: the macro leaves the members after it private.
    Q_DECLARE_TR_FUNCTIONS(StatusLine)
};

StatusLine makeStatusLine(const app::AppModel &model);

} // namespace tallyro::ui
