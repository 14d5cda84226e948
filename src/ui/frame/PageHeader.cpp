#include "ui/frame/PageHeader.h"

#include "ui/foundation/CapsText.h"
#include "ui/frame/FirstFit.h"

#include <QBoxLayout>

#include <algorithm>

namespace tallyro::ui {

namespace {

// The header's own layout answers with the header's height for a width: a parent layout asks
// a widget's layout, not the widget, and the box alone would not know about the arrangement.
class HeaderLayout final : public QBoxLayout
{
public:
    explicit HeaderLayout(PageHeader *header) : QBoxLayout(LeftToRight, header), m_header(*header)
    {
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return m_header.heightForWidth(width); }

private:
    const PageHeader &m_header;
};

} // namespace

PageHeader::PageHeader(const QString &title, const QString &subtitle,
                       const QList<QWidget *> &trailing, QWidget *parent)
    : ThemedWidget(parent),
      m_titleBlock(new QWidget(this)),
      m_title(new CapsText(title, TLText::pageTitle, m_titleBlock, AccessibleKind::heading)),
      m_subtitle(new StyledText(subtitle, TLText::body, m_titleBlock)),
      m_controls(new QWidget(this)),
      m_layout(new HeaderLayout(this))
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
    m_titleBlock->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto *controlRow = new QHBoxLayout(m_controls);
    controlRow->setContentsMargins(0, 0, 0, 0);
    controlRow->setSpacing(controlSpacing);
    for (QWidget *control : trailing)
        controlRow->addWidget(control, 0, Qt::AlignVCenter);
    m_controls->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_controls->setVisible(!trailing.isEmpty());

    m_layout->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    arrange(Arrangement::sideBySide);
}

void PageHeader::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
    updateGeometry();
}

QSize PageHeader::sizeHint() const
{
    return {sideBySideWidth(), heightForWidth(sideBySideWidth())};
}

QSize PageHeader::minimumSizeHint() const
{
    const int width =
        std::max(m_titleBlock->sizeHint().width(), m_controls->sizeHint().width());
    return {width, heightForWidth(width)};
}

int PageHeader::heightForWidth(int width) const
{
    const int title = m_titleBlock->sizeHint().height();
    if (m_controls->isHidden())
        return title;
    const int controls = m_controls->sizeHint().height();
    if (arrangementFor(width) == Arrangement::sideBySide)
        return std::max(title, controls);
    return title + stackedSpacing + controls;
}

void PageHeader::resizeEvent(QResizeEvent *event)
{
    ThemedWidget::resizeEvent(event);
    const Arrangement wanted = arrangementFor(width());
    if (wanted != m_arrangement)
        arrange(wanted);
}

PageHeader::Arrangement PageHeader::arrangementFor(int width) const
{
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

void PageHeader::arrange(Arrangement arrangement)
{
    m_arrangement = arrangement;
    while (QLayoutItem *item = m_layout->takeAt(0))
        delete item;
    if (arrangement == Arrangement::sideBySide) {
        m_layout->setDirection(QBoxLayout::LeftToRight);
        m_layout->setSpacing(sideSpacing);
        m_layout->addWidget(m_titleBlock, 0, Qt::AlignBottom);
        m_layout->addItem(
            new QSpacerItem(minimumGap, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        m_layout->addWidget(m_controls, 0, Qt::AlignBottom);
    } else {
        m_layout->setDirection(QBoxLayout::TopToBottom);
        m_layout->setSpacing(stackedSpacing);
        m_layout->addWidget(m_titleBlock, 0, Qt::AlignLeft);
        m_layout->addWidget(m_controls, 0, Qt::AlignLeft);
    }
    updateGeometry();
}

} // namespace tallyro::ui
