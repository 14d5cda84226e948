#pragma once

#include "history/VolumeReading.h"
#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// One drive of the capacity block: its name and available space, a capacity bar and a line
// of used, total and free space. Read as one sentence.
class VolumeReadout : public ThemedWidget
{
    Q_OBJECT

public:
    VolumeReadout(const history::VolumeReading &volume, bool prominent,
                  QWidget *parent = nullptr);

    static QString availableText(const history::VolumeReading &volume);
    static QString spokenLabel(const history::VolumeReading &volume);
    // Space the system can free beyond the free space; never below 0.
    static std::int64_t purgeableBytes(const history::VolumeReading &volume);
};

} // namespace tallyro::ui
