#pragma once

#include "ui/activity/FileRowContent.h"
#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// One file change of the explorer: tile, name (and folder), badge, kind, time, amount.
class FileRowView : public ThemedWidget
{
    Q_OBJECT

public:
    FileRowView(const FileRowContent &content, std::int64_t byteDelta, bool showsFolder,
                double textScale, QWidget *parent = nullptr);
};

} // namespace tallyro::ui
