#pragma once

#include "app/Destination.h"
#include "ui/foundation/Themed.h"

#include <QAbstractButton>

namespace tallyro::ui {

// One page of the navigation strip: its title in capitals, filled and underlined while it is
// the page shown, half-filled while the pointer is over another page.
class NavigationItem final : public Themed<QAbstractButton>
{
    Q_OBJECT

public:
    static constexpr int sidePadding = 12;
    static constexpr int minimumHeight = 46;
    static constexpr double letterTracking = 0.4;
    static constexpr int selectionMarkHeight = 2;

    explicit NavigationItem(app::Destination destination, QWidget *parent = nullptr);

    app::Destination destination() const { return m_destination; }
    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected) { setChecked(selected); }
    bool isHovering() const { return m_hovering; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void nextCheckState() override {}

private:
    QFont labelFont() const;

    app::Destination m_destination;
    bool m_hovering = false;
};

} // namespace tallyro::ui
