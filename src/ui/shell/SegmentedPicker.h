#pragma once

#include "ui/foundation/ThemedWidget.h"

class QButtonGroup;

namespace tallyro::shell {

// A row of segments of which exactly one is chosen, a named group for assistive technology.
class SegmentedPicker final : public ui::ThemedWidget {
    Q_OBJECT
public:
    SegmentedPicker(const QString &accessibleName, const QStringList &titles,
                    QWidget *parent = nullptr);

    int current() const;
    void setCurrent(int index);

signals:
    // Only when the user chose a segment.
    void chosen(int index);

private:
    QButtonGroup *m_group;
};

} // namespace tallyro::shell
