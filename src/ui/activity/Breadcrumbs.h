#pragma once

#include "history/FolderRef.h"
#include "history/HistorySnapshot.h"
#include "history/LocationScope.h"
#include "ui/foundation/ThemedWidget.h"

#include <functional>
#include <optional>

namespace tallyro::ui {

class StyledButton;

// The path of the open level above a full explorer: a back button (Ctrl+Left) while a folder
// is open, then one clickable crumb per level; the last one is the open level itself.
class Breadcrumbs : public ThemedWidget
{
    Q_OBJECT

public:
    using Select = std::function<void(const std::optional<history::FolderRef> &)>;

    Breadcrumbs(const history::HistorySnapshot &history,
                const std::optional<history::FolderRef> &folder,
                const history::LocationScope &scope, Select onSelect, QWidget *parent = nullptr);

    StyledButton *backButton() const { return m_back; }

    // As high as the crumbs, measured once they have taken the window's environment.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    StyledButton *m_back = nullptr;
    QWidget *m_strip = nullptr;
};

} // namespace tallyro::ui
