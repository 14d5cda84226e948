#include "ui/frame/NavigationBand.h"

#include "ui/foundation/BrandLockup.h"
#include "ui/foundation/ThemeColor.h"
#include "ui/frame/BandGround.h"
#include "ui/frame/FirstFit.h"
#include "ui/frame/NavigationMenu.h"
#include "ui/frame/NavigationStrip.h"

#include <QHBoxLayout>

namespace tallyro::ui {

NavigationBand::NavigationBand(app::AppModel &model, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group),
      m_lockup(new BrandLockup(this)),
      m_strip(new NavigationStrip(model, this)),
      m_menu(new NavigationMenu(model, this))
{
    setObjectName(QStringLiteral("navigationBand"));
    setAccessibleName(tr("Destinations"));
    auto *row = new QHBoxLayout(this);
    // The bottom margin keeps the hairline clear of the selected page's mark.
    row->setContentsMargins(sidePadding, 0, sidePadding, 1);
    row->setSpacing(spacing);
    row->addWidget(m_lockup, 0, Qt::AlignVCenter);
    row->addWidget(m_strip, 0, Qt::AlignBottom);
    row->addWidget(m_menu, 0, Qt::AlignVCenter);
    row->addStretch(1);
    setMinimumHeight(minimumHeight + 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    arrange();
}

NavigationBand::Arrangement NavigationBand::arrangementFor(int width) const
{
    // Both choices sit between the brand and the spacer, a spacing from each.
    const int fixed = 2 * sidePadding + m_lockup->sizeHint().width() + 2 * spacing;
    const std::size_t index = firstFitting(
        {fixed + m_strip->sizeHint().width(), fixed + m_menu->sizeHint().width()}, width);
    return index == 0 ? Arrangement::strip : Arrangement::menu;
}

QSize NavigationBand::minimumSizeHint() const
{
    // The band never holds the window wide: it changes to the menu instead.
    return {0, minimumHeight + 1};
}

bool NavigationBand::event(QEvent *event)
{
    // A page title that changed size with the text scale may no longer fit.
    if (event->type() == QEvent::LayoutRequest)
        arrange();
    return ThemedWidget::event(event);
}

void NavigationBand::resizeEvent(QResizeEvent *event)
{
    ThemedWidget::resizeEvent(event);
    arrange();
}

void NavigationBand::environmentChanged()
{
    ThemedWidget::environmentChanged();
    arrange();
}

void NavigationBand::arrange()
{
    m_arrangement = arrangementFor(width());
    m_strip->setVisible(m_arrangement == Arrangement::strip);
    m_menu->setVisible(m_arrangement == Arrangement::menu);
}

void NavigationBand::paintEvent(QPaintEvent *)
{
    paintBandGround(*this, environment(), ThemeColor::groundBar(), Qt::BottomEdge);
}

} // namespace tallyro::ui
