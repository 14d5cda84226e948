#pragma once

#include "ui/activity/ExplorerPaging.h"
#include "ui/foundation/ThemedWidget.h"

#include <cstdint>
#include <functional>

namespace tallyro::ui {

class StyledButton;
class StyledText;

// The pager under a full explorer's list: "Showing a–b of n", Previous and Next.
class PageControls : public ThemedWidget
{
    Q_OBJECT

public:
    PageControls(const ExplorerPaging &paging, std::function<void(std::int64_t)> onChange,
                 QWidget *parent = nullptr);

    StyledButton *previousButton() const { return m_previous; }
    StyledButton *nextButton() const { return m_next; }
    StyledText *rangeText() const { return m_range; }

private:
    StyledText *m_range = nullptr;
    StyledButton *m_previous = nullptr;
    StyledButton *m_next = nullptr;
};

} // namespace tallyro::ui
