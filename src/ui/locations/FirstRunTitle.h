#pragma once

#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// The large condensed title of a first-run page, in a size of its own that grows with the
// text scale; it wraps rather than being cut.
class FirstRunTitle final : public ThemedWidget
{
    Q_OBJECT
public:
    FirstRunTitle(const QString &text, double baseSize, QWidget *parent = nullptr);

    QFont font() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    double m_baseSize;
};

} // namespace tallyro::ui
