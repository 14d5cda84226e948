#pragma once

#include "ui/foundation/Themed.h"

#include <QAbstractButton>
#include <QVariantAnimation>

namespace tallyro::ui {

// One text button of an UnderlineSegments row. Selected, it shows ink text on a hover-coloured
// background with an ink underline; the background and underline fade in and out.
class UnderlineSegment : public Themed<QAbstractButton>
{
    Q_OBJECT

public:
    static constexpr double animationSeconds = 0.16;
    static constexpr double underlineHeight = 2;

    explicit UnderlineSegment(const QString &title, QWidget *parent = nullptr);

    bool isSelected() const { return isChecked(); }
    // Shows the segment selected or not; `animated` fades the background and underline.
    void setSelected(bool selected, bool animated);
    // How much of the background and underline shows, from 0 to 1.
    double presence() const { return m_presence; }

    QFont titleFont() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void nextCheckState() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation m_animation;
    double m_presence = 0;
};

} // namespace tallyro::ui
