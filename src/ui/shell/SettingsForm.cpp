/*
 * Lays out a Settings tab as a column of framed form sections above a trailing stretch, optionally
 * inside a borderless vertical scroller. Sections and footers are inserted before that stretch, so
 * they stack at the top in call order. The tab is always its fixed width and, while showing, its
 * own height; setShowing lets a window collapse hidden tabs to zero height.
 */
#include "ui/shell/SettingsForm.h"

#include "ui/foundation/FocusFollowingScroll.h"

#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tallyro::shell {

SettingsForm::SettingsForm(int height, bool scrolls, QWidget *parent)
    : QWidget(parent), m_height(height), m_sections(new QVBoxLayout)
{
    // Runs before any section exists and only sets size constraints, fixing the height at
    // m_height.
    setShowing(true);
    auto *content = new QWidget;
    content->setLayout(m_sections);
    m_sections->setContentsMargins(20, 16, 20, 16);
    m_sections->setSpacing(6);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (scrolls) {
        auto *scroller = new QScrollArea;
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidgetResizable(true);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setWidget(content);
        ui::followFocusWithin(*scroller);
        // The tab's own ground shows through, as in the tabs that do not scroll.
        scroller->viewport()->setAutoFillBackground(false);
        content->setAutoFillBackground(false);
        outer->addWidget(scroller);
    } else {
        outer->addWidget(content);
    }
    // This stretch stays last: addSection and addFooter insert at count() - 1, which keeps every
    // section above it.
    m_sections->addStretch();
}

void SettingsForm::setShowing(bool showing)
{
    m_showing = showing;
    setFixedWidth(width);
    if (showing) {
        setFixedHeight(m_height);
    } else {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
    updateGeometry();
}

QSize SettingsForm::sizeHint() const
{
    return {width, m_showing ? m_height : 0};
}

QSize SettingsForm::minimumSizeHint() const
{
    return sizeHint();
}

QFormLayout *SettingsForm::addSection(const QString &header)
{
    // With only the stretch, end is 0, so a headerless first section gets no gap. A later one (say
    // end is 2) first gets 10 px of spacing. A header always gets the gap plus a bold title.
    const int end = m_sections->count() - 1;
    int at = end;
    if (!header.isEmpty()) {
        auto *title = new QLabel(header);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        m_sections->insertSpacing(at++, 10);
        m_sections->insertWidget(at++, title);
    } else if (end > 0) {
        m_sections->insertSpacing(at++, 10);
    }
    auto *box = new QFrame;
    box->setFrameShape(QFrame::StyledPanel);
    auto *rows = new QFormLayout(box);
    // Fields keep their size hints and rows never wrap, so labels and controls stay side by side
    // within the fixed width.
    rows->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    rows->setRowWrapPolicy(QFormLayout::DontWrapRows);
    rows->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_sections->insertWidget(at, box);
    return rows;
}

QVBoxLayout *SettingsForm::addFooter()
{
    auto *footer = new QVBoxLayout;
    footer->setContentsMargins(4, 2, 4, 0);
    footer->setSpacing(6);
    m_sections->insertLayout(m_sections->count() - 1, footer);
    return footer;
}

QLabel *SettingsForm::note(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setForegroundRole(QPalette::PlaceholderText);
    // A new policy would drop the height-for-width that word wrap asked for, and the note
    // would be as tall as its narrowest wrapping.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    return label;
}

} // namespace tallyro::shell
