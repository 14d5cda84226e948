#pragma once

#include "ui/foundation/ThemedView.h"

#include <QAbstractButton>

namespace tallyro::app {

// The mini window's keep-on-top switch: a filled pin in ink while on, an outlined one in
// the secondary ink while off.
class PinToggle final : public QAbstractButton, public ui::ThemedView {
    Q_OBJECT
public:
    explicit PinToggle(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void environmentChanged() override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void describe();
};

} // namespace tallyro::app
