#pragma once

#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// A compact "Estimated" tag in a dashed frame, beside figures and rows of estimated history.
class EstimatedBadge : public ThemedWidget
{
    Q_OBJECT

public:
    explicit EstimatedBadge(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

} // namespace tallyro::ui
