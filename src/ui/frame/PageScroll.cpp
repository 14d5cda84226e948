/*
 * Wraps a column of sections in a scroller that never scrolls sideways and sizes the column by
 * hand. relayout runs on resize, style change, environment change and the column's own layout
 * requests. It takes the usable width from the widget width and a per-style scroll bar reserve,
 * reports a change of width class, and gives the column that width and its content height, never
 * less than the viewport.
 */
#include "ui/frame/PageScroll.h"

#include "ui/foundation/FocusFollowingScroll.h"

#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tallyro::ui {

PageScroll::PageScroll(QWidget *parent)
    : Themed<QScrollArea>(parent),
      m_column(new QWidget),
      m_sections(new QVBoxLayout(m_column)),
      m_scrollerReserve(scrollerGutterWidth(*style()))
{
    setObjectName(QStringLiteral("pageScroll"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The window's ground shows through.
    viewport()->setAutoFillBackground(false);
    m_column->setAutoFillBackground(false);
    const int side = static_cast<int>(pageSidePadding);
    m_sections->setContentsMargins(side, topPadding, side, bottomPadding);
    m_sections->setSpacing(sectionSpacing);
    m_sections->setAlignment(Qt::AlignTop);
    // Not resizable, so the area leaves the column's size to relayout.
    setWidgetResizable(false);
    setWidget(m_column);
    followFocusWithin(*this);
    // Lets relayout see the column's layout requests when sections are added or change size.
    m_column->installEventFilter(this);
}

void PageScroll::addSection(QWidget *section)
{
    m_sections->addWidget(section);
}

double PageScroll::scrollerGutterWidth(const QStyle &style)
{
    // Scroll bars that only overlay the content take no room.
    if (style.styleHint(QStyle::SH_ScrollBar_Transient))
        return 0;
    return style.pixelMetric(QStyle::PM_ScrollBarExtent);
}

void PageScroll::resizeEvent(QResizeEvent *event)
{
    Themed<QScrollArea>::resizeEvent(event);
    relayout();
}

void PageScroll::changeEvent(QEvent *event)
{
    Themed<QScrollArea>::changeEvent(event);
    if (event->type() == QEvent::StyleChange) {
        m_scrollerReserve = scrollerGutterWidth(*style());
        relayout();
    }
}

bool PageScroll::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_column && event->type() == QEvent::LayoutRequest)
        relayout();
    return Themed<QScrollArea>::eventFilter(watched, event);
}

void PageScroll::environmentChanged()
{
    Themed<QScrollArea>::environmentChanged();
    relayout();
}

void PageScroll::relayout()
{
    // The reserve is passed whether or not a bar is showing, so a bar appearing does not change
    // the width.
    const double usable = usableWidth(width(), m_scrollerReserve);
    const WidthClass widthClass = widthClassFor(usable, environment().textScale);
    if (widthClass != m_widthClass) {
        m_widthClass = widthClass;
        emit widthClassChanged(widthClass);
    }
    const int columnWidth = static_cast<int>(std::floor(usable));
    // Brings the column's layout up to date before its height is asked.
    m_sections->activate();
    const int contentHeight = m_column->hasHeightForWidth()
                                  ? m_column->heightForWidth(columnWidth)
                                  : m_column->sizeHint().height();
    // At least the viewport's height, so a short page still fills it.
    const QSize size(columnWidth, std::max(contentHeight, viewport()->height()));
    // Resized only on a real change, so an unchanged size triggers no new layout request.
    if (m_column->size() != size)
        m_column->resize(size);
}

} // namespace tallyro::ui
