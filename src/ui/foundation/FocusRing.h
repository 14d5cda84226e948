#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

namespace tallyro::ui {

class FocusRingOverlay;

// The one keyboard focus mark of every window, for our own views and Qt's stock controls and
// dialogs alike: a two-tone ring just outside the control that has the keyboard focus, ink
// outside and window ground inside, so it stands out on every ground. It lies on an overlay
// above the window's contents, so it never covers the control's text. A control focused by a
// pointer click shows no ring: the pointer already says where the person is.
class FocusRing final : public QObject
{
public:
    static constexpr int outerWidth = 2;
    static constexpr int innerWidth = 1;
    static constexpr int width = outerWidth + innerWidth;

    // Follows the focus in every window of the application from now on, and has the
    // application's style leave out its own focus marks. Safe to call any number of times.
    static void install();
    // Where the ring shows in `window`'s coordinates; empty when it does not show there.
    static QRect placeIn(const QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusRing(QObject *parent);

    void noteFocusIn(QWidget &control, Qt::FocusReason reason);
    bool isAncestryOfControl(const QObject &watched) const;
    void placeSoon();
    void place();

    QPointer<QWidget> m_control;
    QPointer<FocusRingOverlay> m_overlay;
    bool m_fromPointer = false;
    bool m_placementDue = false;
};

} // namespace tallyro::ui
