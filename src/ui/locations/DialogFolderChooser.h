#pragma once

#include "ui/locations/FolderChooser.h"

namespace tallyro::ui {

// The desktop's folder dialog: folders only, one at a time.
class DialogFolderChooser final : public FolderChooser {
public:
    std::optional<QString> chooseDirectory(QWidget *parent, const QString &prompt,
                                           const QString &message) override;
};

} // namespace tallyro::ui
