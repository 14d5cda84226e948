/*
 * Builds a fixed-size row of UnderlineSegment buttons, one per option in the given order, and
 * keeps the shown selection in step with m_selection. A click goes through choose, which stores
 * that option's value, restyles every segment and emits selectionChosen. setSelection changes the
 * value from outside without a signal. showSelection pairs segment and option by index, so the two
 * vectors must keep the same order and length.
 */
#include "ui/foundation/UnderlineSegments.h"

#include "ui/foundation/UnderlineSegment.h"

#include <QHBoxLayout>

namespace tallyro::ui {

UnderlineSegments::UnderlineSegments(std::vector<Option> options,
                                     const QString &accessibilityLabel, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group), m_options(std::move(options))
{
    setAccessibleName(accessibilityLabel);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    for (std::size_t index = 0; index < m_options.size(); ++index) {
        auto *segment = new UnderlineSegment(m_options[index].title, this);
        // The index is captured by value, so each segment's lambda keeps its own option.
        connect(segment, &QAbstractButton::clicked, this, [this, index] { choose(index); });
        row->addWidget(segment, 0, Qt::AlignVCenter);
        m_segments.push_back(segment);
    }
    // The selection starts as an empty QVariant, so no segment shows selected unless an option's
    // value equals it.
    showSelection(false);
}

void UnderlineSegments::setSelection(const QVariant &selection)
{
    m_selection = selection;
    showSelection(false);
}

void UnderlineSegments::environmentChanged()
{
    for (UnderlineSegment *segment : m_segments)
        segment->setEnvironment(environment());
    ThemedWidget::environmentChanged();
}

void UnderlineSegments::choose(std::size_t index)
{
    m_selection = m_options[index].value;
    // A user's choice fades unless the environment asks for reduced motion.
    showSelection(!environment().reduceMotion);
    emit selectionChosen(m_selection);
}

void UnderlineSegments::showSelection(bool animated)
{
    for (std::size_t index = 0; index < m_segments.size(); ++index) {
        // Every segment is set each time, so the previously selected one is turned off in the same
        // pass.
        const bool selected = m_options[index].value == m_selection;
        m_segments[index]->setSelected(selected, animated);
    }
}

} // namespace tallyro::ui
