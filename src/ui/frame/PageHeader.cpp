/*
 * Lays out a title block, capitals over a subtitle, and a row of trailing controls by hand, side
 * by side or stacked depending on width. heightForWidth and arrange both decide through
 * arrangementFor and sideBySideWidth, so the height a parent layout reserves matches what arrange
 * places. Size changes from children arrive as LayoutRequest, which re-queries the geometry and
 * re-places both parts; resizes re-place them too.
 */
#include "ui/frame/PageHeader.h"

#include "ui/foundation/CapsText.h"
#include "ui/frame/FirstFit.h"

#include <QEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace tallyro::ui {

PageHeader::PageHeader(const QString &title, const QString &subtitle,
                       const QList<QWidget *> &trailing, QWidget *parent)
    : ThemedWidget(parent),
      m_titleBlock(new QWidget(this)),
      m_title(new CapsText(title, TLText::pageTitle, m_titleBlock, AccessibleKind::heading)),
      m_subtitle(new StyledText(subtitle, TLText::body, m_titleBlock)),
      m_controls(new QWidget(this))
{
    setObjectName(QStringLiteral("pageHeader"));
    m_title->setObjectName(QStringLiteral("pageTitle"));
    m_subtitle->setObjectName(QStringLiteral("pageSubtitle"));
    m_subtitle->setColor(ThemeColor::inkSecondary());
    auto *titleColumn = new QVBoxLayout(m_titleBlock);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->setSpacing(2);
    titleColumn->addWidget(m_title, 0, Qt::AlignLeft);
    titleColumn->addWidget(m_subtitle, 0, Qt::AlignLeft);
    // Fixed, so the block's size hint is the size it is given.
    m_titleBlock->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto *controlRow = new QHBoxLayout(m_controls);
    controlRow->setContentsMargins(0, 0, 0, 0);
    controlRow->setSpacing(controlSpacing);
    for (QWidget *control : trailing)
        controlRow->addWidget(control, 0, Qt::AlignVCenter);
    m_controls->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // With no controls the row is hidden, and width and height then ignore it.
    m_controls->setVisible(!trailing.isEmpty());

    // Laid out by hand: a layout would hold the header as wide as its side-by-side form.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void PageHeader::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
    updateGeometry();
}

QSize PageHeader::sizeHint() const
{
    // The preferred size is the side-by-side form.
    return {sideBySideWidth(), heightForWidth(sideBySideWidth())};
}

QSize PageHeader::minimumSizeHint() const
{
    // Stacked, each part keeps its own width, so the wider one is the floor: a 180 title and 240
    // of controls give 240.
    const int width =
        std::max(m_titleBlock->sizeHint().width(), m_controls->sizeHint().width());
    return {width, heightForWidth(width)};
}

int PageHeader::heightForWidth(int width) const
{
    const int title = m_titleBlock->sizeHint().height();
    // Without controls the title alone sets the height at any width.
    if (m_controls->isHidden())
        return title;
    const int controls = m_controls->sizeHint().height();
    if (arrangementFor(width) == Arrangement::sideBySide)
        return std::max(title, controls);
    // A 50 title block over 32 of controls gives 50 + 12 + 32 = 94, against 50 side by side.
    return title + stackedSpacing + controls;
}

bool PageHeader::event(QEvent *event)
{
    // A control or the subtitle changed size.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        arrange();
    }
    return ThemedWidget::event(event);
}

void PageHeader::resizeEvent(QResizeEvent *event)
{
    ThemedWidget::resizeEvent(event);
    arrange();
}

PageHeader::Arrangement PageHeader::arrangementFor(int width) const
{
    // A width of 0 always fits, so stacked is the fallback; a 200 title and 150 of controls need
    // 398, and any narrower width stacks.
    const std::size_t index = firstFitting({sideBySideWidth(), 0}, width);
    return index == 0 ? Arrangement::sideBySide : Arrangement::stacked;
}

int PageHeader::sideBySideWidth() const
{
    int width = m_titleBlock->sizeHint().width();
    if (!m_controls->isHidden())
        width += sideSpacing + minimumGap + sideSpacing + m_controls->sizeHint().width();
    return width;
}

void PageHeader::arrange()
{
    const Arrangement arrangement = arrangementFor(width());
    // Geometry is re-queried only when the arrangement switches, since that is when the height for
    // a width changes; doing it on every resize would keep re-requesting layout.
    const bool changed = arrangement != m_arrangement;
    m_arrangement = arrangement;
    const QSize title = m_titleBlock->sizeHint();
    const QSize controls = m_controls->sizeHint();
    // Placed from the leading edge, which is the right one in a right-to-left layout.
    const auto place = [this](QWidget *child, const QRect &logical) {
        child->setGeometry(QStyle::visualRect(layoutDirection(), rect(), logical));
    };
    if (arrangement == Arrangement::sideBySide) {
        // Both sit on the bottom edge, so the controls line up with the subtitle.
        const int height = std::max(title.height(), controls.height());
        // With a 50 title and 32 of controls, the title sits at 0 and the controls at 18.
        place(m_titleBlock, QRect(QPoint(0, height - title.height()), title));
        // Pushed to the trailing end of the logical row.
        place(m_controls, QRect(QPoint(width() - controls.width(), height - controls.height()),
                                controls));
    } else {
        place(m_titleBlock, QRect(QPoint(0, 0), title));
        // Stacked, the controls start at the leading edge below the title.
        place(m_controls, QRect(QPoint(0, title.height() + stackedSpacing), controls));
    }
    if (changed)
        updateGeometry();
}

} // namespace tallyro::ui
