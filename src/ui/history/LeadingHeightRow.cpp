/*
 * Lays two child widgets side by side by hand, with no layout: the leading widget gets the width
 * that the trailing column and the spacing leave, capped at a largest width, and its
 * height-for-width sets the row's height. The trailing widget starts after the spacing and is
 * stretched to the row's full height. Positions are recomputed on resize, when the trailing width
 * changes and when a child posts a layout request, and updateGeometry makes the parent layout ask
 * heightForWidth again.
 */
#include "ui/history/LeadingHeightRow.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace tallyro::ui {

namespace {

// Widgets without height-for-width fall back to their preferred height, so any widget can lead.
int heightAt(const QWidget *view, int width)
{
    return view->hasHeightForWidth() ? view->heightForWidth(width) : view->sizeHint().height();
}

} // namespace

LeadingHeightRow::LeadingHeightRow(QWidget *leading, QWidget *trailing, double leadingMaxWidth,
                                   double trailingWidth, double spacing, QWidget *parent)
    : QWidget(parent), m_leading(leading), m_trailing(trailing),
      m_leadingMaxWidth(leadingMaxWidth), m_trailingWidth(trailingWidth), m_spacing(spacing)
{
    // Reparenting makes the row own both widgets; place() then positions them with setGeometry.
    m_leading->setParent(this);
    m_trailing->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag the parent layout would not call heightForWidth, and the row's height
    // would not follow the leading widget.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LeadingHeightRow::setTrailingWidth(double width)
{
    m_trailingWidth = width;
    updateGeometry();
    // The row's own width may not change, so no resize event would arrive to move the children.
    place();
}

double LeadingHeightRow::leadingWidth(double available, double leadingMaxWidth,
                                      double trailingWidth, double spacing)
{
    // With 1200 available, spacing 32 and trailing 340, this gives 828, under a largest width of
    // 900; with 300 available the difference is negative and clamps to 0.
    return std::min(std::max(available - spacing - trailingWidth, 0.0), leadingMaxWidth);
}

int LeadingHeightRow::leadingFor(int width) const
{
    // Flooring keeps leading plus spacing plus trailing from overrunning the row by a rounded-up
    // pixel.
    return int(std::floor(leadingWidth(width, m_leadingMaxWidth, m_trailingWidth, m_spacing)));
}

QSize LeadingHeightRow::sizeHint() const
{
    const int width = int(std::ceil(m_leadingMaxWidth + m_spacing + m_trailingWidth));
    return QSize(width, heightForWidth(width));
}

QSize LeadingHeightRow::minimumSizeHint() const
{
    // Only the trailing column and the spacing are reserved; the leading widget may shrink to
    // nothing.
    return QSize(int(std::ceil(m_spacing + m_trailingWidth)), 0);
}

int LeadingHeightRow::heightForWidth(int width) const
{
    const int leadingHeight = heightAt(m_leading, leadingFor(width));
    // Only the trailing widget's minimum counts, so its preferred height never makes the row
    // taller than the leading widget needs.
    const int trailingHeight = std::max(m_trailing->minimumSizeHint().height(),
                                        m_trailing->minimumHeight());
    return std::max(leadingHeight, trailingHeight);
}

bool LeadingHeightRow::event(QEvent *event)
{
    // A view inside asks for another height (a larger text size, a key with another entry):
    // place it again, and let the row's own height follow.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

void LeadingHeightRow::resizeEvent(QResizeEvent *)
{
    place();
}

void LeadingHeightRow::place()
{
    const int leading = leadingFor(width());
    m_leading->setGeometry(0, 0, leading, heightAt(m_leading, leading));
    m_trailing->setGeometry(int(std::round(leading + m_spacing)), 0,
                            int(std::round(m_trailingWidth)), height());
}

} // namespace tallyro::ui
