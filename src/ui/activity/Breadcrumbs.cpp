/*
 * Builds the navigation strip above an explorer level. While a folder is open it starts with a
 * Back button, then shows one button per crumb from BreadcrumbTrail, with a chevron between
 * crumbs. Each button passes its target (an optional folder) to the caller's onSelect, so moving
 * to another level is left to the caller. The strip sits in a frameless scroll area with both
 * scroll bars off, so a path too long for the width is clipped rather than wrapped. The size hints
 * come from the strip itself, which keeps the widget exactly as high as the crumbs.
 */
#include "ui/activity/Breadcrumbs.h"

#include "ui/activity/BreadcrumbTrail.h"
#include "ui/activity/CrumbButtonStyle.h"
#include "ui/activity/SymbolView.h"
#include "ui/foundation/SecondaryActionStyle.h"
#include "ui/foundation/StyledButton.h"

#include <QHBoxLayout>
#include <QScrollArea>

namespace tallyro::ui {

Breadcrumbs::Breadcrumbs(const history::HistorySnapshot &history,
                         const std::optional<history::FolderRef> &folder,
                         const history::LocationScope &scope, Select onSelect, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group)
{
    setObjectName(u"explorer-breadcrumbs"_qs);
    setAccessibleName(tr("Folder path"));
    m_strip = new QWidget;
    auto *line = new QHBoxLayout(m_strip);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    // Back exists only while a folder is open; otherwise m_back stays null and backButton()
    // returns null.
    if (folder) {
        const QKeySequence shortcut(Qt::CTRL | Qt::Key_Left);
        m_back = new StyledButton(std::make_unique<SecondaryActionStyle>(), tr("Back"));
        m_back->setObjectName(u"explorer-back"_qs);
        m_back->setShortcut(shortcut);
        m_back->setToolTip(tr("Back to the enclosing folder (%1)")
                               .arg(shortcut.toString(QKeySequence::NativeText)));
        // The enclosing folder is worked out once, here, and captured by value, so the lambda no
        // longer depends on `folder` once the constructor returns.
        connect(m_back, &QAbstractButton::clicked, this,
                [onSelect, target = BreadcrumbTrail::enclosing(*folder)] { onSelect(target); });
        line->addWidget(m_back);
        line->addSpacing(6);
    }
    const std::vector<BreadcrumbTrail::Crumb> crumbs =
        BreadcrumbTrail::crumbs(history, folder, scope);
    for (std::size_t index = 0; index < crumbs.size(); ++index) {
        // A chevron goes before every crumb but the first, so n crumbs get n−1 separators; three
        // crumbs lay out as A › B › C.
        if (index > 0)
            line->addWidget(new SymbolView(u"chevron.right"_qs, 9, ThemeColor::inkSecondary()));
        // The last crumb is the level already shown. It is styled as current and disabled, so
        // clicking it cannot reselect that level.
        const bool isCurrent = index + 1 == crumbs.size();
        auto *crumb = new StyledButton(std::make_unique<CrumbButtonStyle>(isCurrent),
                                       crumbs[index].title);
        crumb->setEnabled(!isCurrent);
        connect(crumb, &QAbstractButton::clicked, this,
                [onSelect, target = crumbs[index].target] { onSelect(target); });
        line->addWidget(crumb);
    }
    // The trailing stretch keeps the crumbs packed to the left when the strip is wider than they
    // need.
    line->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A resizable widget lets the strip fill the viewport's width; with both bars off, anything
    // wider is cut off.
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_strip);
    // Both the strip and the viewport are left unfilled, so the themed background behind the
    // breadcrumbs shows through.
    m_strip->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    // The fixed vertical policy means the layout takes the height from sizeHint, which is the
    // strip's height.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize Breadcrumbs::sizeHint() const
{
    return m_strip->sizeHint();
}

QSize Breadcrumbs::minimumSizeHint() const
{
    // A minimum width of 0 lets the layout squeeze the breadcrumbs to any width, since the scroll
    // area clips the strip. The height stays the crumbs' height.
    return QSize(0, m_strip->sizeHint().height());
}

} // namespace tallyro::ui
