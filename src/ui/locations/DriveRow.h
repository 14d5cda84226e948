#pragma once

#include "history/VolumeReading.h"
#include "ui/foundation/ScaledWidths.h"
#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// One drive on the "Drives & folders" page: its glyph, name and mount path, a capacity meter
// with the capacity in words, and the space available.
class DriveRow final : public ThemedWidget
{
    Q_OBJECT
public:
    explicit DriveRow(const history::VolumeReading &volume, QWidget *parent = nullptr);

    // Total less free, and available less free, neither below 0.
    static std::int64_t usedBytes(const history::VolumeReading &volume);
    static std::int64_t purgeableBytes(const history::VolumeReading &volume);

protected:
    void environmentChanged() override;

private:
    ScaledWidths m_widths;
};

} // namespace tallyro::ui
