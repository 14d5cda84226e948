#include "ui/history/MetricBlock.h"

#include "ui/foundation/CapsText.h"
#include "ui/frame/ParagraphText.h"

#include <QVBoxLayout>

namespace tallyro::ui {

MetricBlock::MetricBlock(QWidget *parent)
    : Panel(8, parent), m_title(new CapsText({}, TLText::label)),
      m_value(new StyledText({}, TLText::figure)),
      m_note(new ParagraphText({}, TLText::caption, ThemeColor::inkSecondary()))
{
    // The row shares its width out evenly, whatever each figure would like.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_title->setColor(ThemeColor::inkSecondary());
    column()->addWidget(m_title);
    column()->addWidget(m_value);
    column()->addWidget(m_note);
    column()->addStretch();
}

void MetricBlock::setBlock(const TrendsFigures::Block &block)
{
    m_title->setText(block.title);
    m_value->setText(block.value);
    m_value->setColor(block.color);
    m_note->setText(block.note.value_or(QString()));
    m_note->setVisible(block.note.has_value());
    // One element for assistive technology: title, figure and note together.
    QStringList spoken{block.title, block.value};
    if (block.note)
        spoken << *block.note;
    setAccessibleName(spoken.join(u", "_qs));
}

QString MetricBlock::value() const
{
    return m_value->text();
}

} // namespace tallyro::ui
