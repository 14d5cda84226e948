#include "ui/activity/PathCountText.h"

#include "ui/activity/FolderRowContent.h"
#include "ui/activity/PathCountFit.h"

#include <cmath>

namespace tallyro::ui {

PathCountText::PathCountText(const QString &path, const QString &count, QWidget *parent)
    : StyledText(FolderRowContent::detailText(path, count), TLText::caption, parent,
                 AccessibleKind::decorative),
      m_path(path), m_count(count)
{
    setColor(ThemeColor::inkSecondary());
    // Asks only for the count's width and takes what the row gives beyond it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString PathCountText::displayedText() const
{
    const QFontMetricsF metrics(textFont(style(), environment().textScale));
    return fitPathBeforeCount(m_path, m_count, metrics, width());
}

QSize PathCountText::sizeHint() const
{
    return minimumSizeHint();
}

QSize PathCountText::minimumSizeHint() const
{
    // The count always shows whole, so the line never gets narrower than the count.
    const QFontMetricsF metrics(textFont(style(), environment().textScale));
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_count))),
                 int(std::ceil(metrics.height())));
}

} // namespace tallyro::ui
