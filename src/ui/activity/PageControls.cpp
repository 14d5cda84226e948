/*
 * Builds the pager row: the range text on the left, Previous and Next on the right, each enabled
 * from the paging state and reporting the neighbouring page through onChange.
 */
#include "ui/activity/PageControls.h"

#include "ui/foundation/SecondaryActionStyle.h"
#include "ui/foundation/StyledButton.h"
#include "ui/foundation/StyledText.h"

#include <QHBoxLayout>

namespace tallyro::ui {

PageControls::PageControls(const ExplorerPaging &paging,
                           std::function<void(std::int64_t)> onChange, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group)
{
    setObjectName(u"explorer-pager"_qs);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    m_range = new StyledText(paging.rangeText(), TLText::caption);
    m_range->setColor(ThemeColor::inkSecondary());
    layout->addWidget(m_range);
    layout->addStretch();
    m_previous = new StyledButton(std::make_unique<SecondaryActionStyle>(), tr("Previous"));
    m_previous->setEnabled(paging.hasPrevious());
    m_next = new StyledButton(std::make_unique<SecondaryActionStyle>(), tr("Next"));
    m_next->setEnabled(paging.hasNext());
    layout->addWidget(m_previous);
    layout->addWidget(m_next);
    // The page is captured by value when the pager is built: on page 2, Previous reports 1 and
    // Next reports 3, however often they are clicked.
    const std::int64_t page = paging.page;
    connect(m_previous, &QAbstractButton::clicked, this, [onChange, page] { onChange(page - 1); });
    connect(m_next, &QAbstractButton::clicked, this, [onChange, page] { onChange(page + 1); });
}

} // namespace tallyro::ui
