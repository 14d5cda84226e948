#pragma once

#include "ui/activity/ContributorRowContent.h"
#include "ui/foundation/ThemedWidget.h"

#include <cstdint>

namespace tallyro::ui {

// One contributor: name and place over the net change, and its bar below.
class ContributorRowView : public ThemedWidget
{
    Q_OBJECT

public:
    ContributorRowView(const ContributorRowContent &content, std::int64_t maxMagnitude,
                       QWidget *parent = nullptr);
};

} // namespace tallyro::ui
