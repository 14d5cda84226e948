/*
 * Lays out the toolbar as a stretch followed by one settings button, whose content is a gear
 * symbol and a "Settings" label. The button's click is forwarded as `settingsRequested`. Painting
 * draws only the bar ground.
 */
#include "ui/frame/WindowToolbar.h"

#include "ui/foundation/RowButtonStyle.h"
#include "ui/foundation/StyledButton.h"
#include "ui/foundation/StyledText.h"
#include "ui/foundation/SymbolView.h"
#include "ui/frame/BandGround.h"

#include <QHBoxLayout>

namespace tallyro::ui {

WindowToolbar::WindowToolbar(QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group),
      m_settings(new StyledButton(std::make_unique<RowButtonStyle>(), QString()))
{
    setObjectName(u"toolbar"_qs);
    setAccessibleName(tr("Toolbar"));
    auto *label = new QWidget;
    auto *labelLayout = new QHBoxLayout(label);
    labelLayout->setContentsMargins(8, 4, 8, 4);
    labelLayout->setSpacing(6);
    labelLayout->addWidget(new SymbolView(u"gearshape"_qs, 13, ThemeColor::ink()), 0,
                           Qt::AlignVCenter);
    // The label text is marked decorative, and the button's own accessible name and tooltip carry
    // "Settings".
    labelLayout->addWidget(new StyledText(tr("Settings"), TLText::secondary, label,
                                          AccessibleKind::decorative),
                           0, Qt::AlignVCenter);
    m_settings->setContent(label);
    m_settings->setObjectName(u"toolbar-settings"_qs);
    m_settings->setAccessibleName(tr("Settings"));
    m_settings->setToolTip(tr("Settings"));
    // StrongFocus lets keyboard Tab reach the button as well as a click.
    m_settings->setFocusPolicy(Qt::StrongFocus);
    connect(m_settings, &QAbstractButton::clicked, this, &WindowToolbar::settingsRequested);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 4, 12, 5);
    layout->addStretch(1);
    layout->addWidget(m_settings);
}

void WindowToolbar::paintEvent(QPaintEvent *)
{
    paintBandGround(*this, environment(), ThemeColor::groundBar(), Qt::BottomEdge);
}

} // namespace tallyro::ui
