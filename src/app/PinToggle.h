#pragma once

#include "ui/foundation/Themed.h"

#include <QAbstractButton>

namespace tallyro::app {

// The mini window's keep-on-top switch: a filled pin in ink while on, an outlined one in
// the secondary ink while off.
class PinToggle final : public ui::Themed<QAbstractButton> {
    Q_OBJECT
public:
    explicit PinToggle(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void describe();
};

} // namespace tallyro::app
