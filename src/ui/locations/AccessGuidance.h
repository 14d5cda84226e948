#pragma once

#include "ui/foundation/Panel.h"

namespace tallyro::ui {

// Shown when a check could not read some folders. Linux asks no permission and has no
// settings that grant it: a folder is unreadable because of its own permissions, so the
// panel says that and offers no settings to open.
class AccessGuidance final : public Panel
{
    Q_OBJECT
public:
    explicit AccessGuidance(QWidget *parent = nullptr);

    static QString text();
};

} // namespace tallyro::ui
