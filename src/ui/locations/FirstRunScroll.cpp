/*
 * Sets up a scroll area whose content centres one column, capped at maximumColumnWidth, between
 * two stretches. The viewport is painted with the theme's window ground colour. The constructor
 * calls environmentChanged once, so that colour is in place before any theme change arrives.
 */
#include "ui/locations/FirstRunScroll.h"

#include "ui/foundation/FocusFollowingScroll.h"
#include "ui/foundation/ThemeColor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallyro::ui {

FirstRunScroll::FirstRunScroll(int horizontalPadding, int verticalPadding, QWidget *parent)
    : Themed<QScrollArea>(parent), m_column(new QVBoxLayout)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // With horizontal scrolling off, the resizable content must narrow to the viewport's width
    // instead of scrolling sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *centring = new QHBoxLayout(content);
    centring->setContentsMargins(0, 0, 0, 0);
    auto *column = new QWidget;
    column->setMaximumWidth(maximumColumnWidth);
    column->setLayout(m_column);
    m_column->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding,
                                 verticalPadding);
    m_column->setSpacing(spacing);
    m_column->setAlignment(Qt::AlignTop);
    centring->addStretch();
    // Equal stretches on both sides centre the column, and the column's own stretch of 1 lets it
    // widen up to its maximum before the side stretches take the rest.
    centring->addWidget(column, 1);
    centring->addStretch();
    setWidget(content);
    followFocusWithin(*this);
    environmentChanged();
}

void FirstRunScroll::environmentChanged()
{
    QPalette ground = palette();
    ground.setColor(QPalette::Window, ThemeColor::groundWindow().resolve(environment()));
    setPalette(ground);
    viewport()->setPalette(ground);
    // The viewport is the widget that shows behind the content, so it is the one that must fill
    // with the ground colour.
    viewport()->setAutoFillBackground(true);
    update();
}

} // namespace tallyro::ui
