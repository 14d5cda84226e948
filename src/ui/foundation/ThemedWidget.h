#pragma once

#include "ui/foundation/ThemedView.h"

#include <QWidget>

namespace tallyro::ui {

// A plain widget that paints from its environment; a change re-measures and repaints it.
class ThemedWidget : public QWidget, public ThemedView
{
    Q_OBJECT

public:
    explicit ThemedWidget(QWidget *parent = nullptr);

protected:
    void environmentChanged() override;
    bool event(QEvent *event) override;
};

} // namespace tallyro::ui
