/*
 * Builds a row of checkable buttons in an exclusive QButtonGroup, where each button's id is its
 * index in titles. Only the group's idClicked is relayed as chosen, so setCurrent, which just
 * checks a button, never emits it. The bold-on-toggle handler runs in both cases.
 */
#include "ui/shell/SegmentedPicker.h"

#include "ui/foundation/OwnAccessibility.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

namespace tallyro::shell {

SegmentedPicker::SegmentedPicker(const QString &accessibleName, const QStringList &titles,
                                 QWidget *parent)
    : ui::ThemedWidget(parent, ui::AccessibleKind::group), m_group(new QButtonGroup(this))
{
    setAccessibleName(accessibleName);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int index = 0; index < titles.size(); ++index) {
        auto *segment = new QPushButton(titles[index]);
        segment->setCheckable(true);
        ui::exposeAsChoice(*segment);
        segment->setAccessibleName(titles[index]);
        // The chosen segment also reads bold: a pressed look alone is faint in dark colours.
        connect(segment, &QPushButton::toggled, segment, [segment](bool checked) {
            QFont font = segment->font();
            font.setBold(checked);
            segment->setFont(font);
        });
        m_group->addButton(segment, index);
        row->addWidget(segment);
    }
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedPicker::chosen);
}

// This is -1 until a segment is checked, since none starts checked.
int SegmentedPicker::current() const
{
    return m_group->checkedId();
}

void SegmentedPicker::setCurrent(int index)
{
    // An index with no segment leaves the current choice unchanged.
    if (QAbstractButton *segment = m_group->button(index))
        segment->setChecked(true);
}

} // namespace tallyro::shell
