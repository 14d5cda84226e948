#pragma once

#include <QAccessibleWidget>

class QAbstractScrollArea;

namespace tallyro::ui {

// How assistive technology sees a scroll area, as Qt shows it: its viewport, then the
// containers of the scroll bars and the corner widget while they are shown. A child asked for
// by an index that is gone (counted before a scroll bar hid) is no child: Qt's own interface
// reads past the end of its list there and crashes the program.
class ScrollAreaAccessible : public QAccessibleWidget
{
public:
    explicit ScrollAreaAccessible(QAbstractScrollArea *area);

    bool isValid() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    QAbstractScrollArea *area() const;
    QWidgetList shownParts() const;
};

} // namespace tallyro::ui
