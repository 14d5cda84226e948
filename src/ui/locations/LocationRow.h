#pragma once

#include "checking/AccessState.h"
#include "history/TrackedLocation.h"
#include "ui/foundation/ScaledWidths.h"
#include "ui/foundation/ThemedWidget.h"

#include <optional>

namespace tallyro::ui {

// An included location on the "Drives & folders" page: glyph, name and path, tracked size,
// last check (when there is room) and status, or why its latest check failed, and why it
// needs access when that is more than access. The page makes it the label of a row button.
class LocationRow final : public ThemedWidget
{
    Q_OBJECT
public:
    LocationRow(const history::TrackedLocation &location, bool showsLastCheck,
                const std::optional<QString> &checkingName,
                const std::optional<QString> &failure,
                checking::AccessState::Hindrance hindrance, QWidget *parent = nullptr);

protected:
    void environmentChanged() override;

private:
    ScaledWidths m_widths;
};

} // namespace tallyro::ui
