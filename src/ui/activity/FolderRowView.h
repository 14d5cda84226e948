#pragma once

#include "ui/activity/FolderRowContent.h"
#include "ui/foundation/ThemedWidget.h"

#include <cstdint>

namespace tallyro::ui {

// One child folder of the explorer's level: tile, name and place, amounts, volume bar, net.
class FolderRowView : public ThemedWidget
{
    Q_OBJECT

public:
    FolderRowView(const FolderRowContent &content, const history::ChangeTotals &totals,
                  std::int64_t maxVolume, bool isEstimate, double textScale,
                  QWidget *parent = nullptr);
};

} // namespace tallyro::ui
