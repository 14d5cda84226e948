#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace tallyro::ui {

// Asks the user for one folder. The pages hold it behind this interface so that tests can
// answer in place of a person.
class FolderChooser {
public:
    virtual ~FolderChooser() = default;
    // The chosen folder, or nothing when the user cancelled. `prompt` titles the accepting
    // button, `message` says what the folder is for.
    virtual std::optional<QString> chooseDirectory(QWidget *parent, const QString &prompt,
                                                   const QString &message) = 0;
};

} // namespace tallyro::ui
