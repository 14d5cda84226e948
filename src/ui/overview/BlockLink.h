#pragma once

#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// The foot of a clickable block or a link: its title in semibold ink and an arrow.
class BlockLink : public ThemedWidget
{
    Q_OBJECT

public:
    static constexpr double arrowSpacing = 4;

    explicit BlockLink(const QString &title, QWidget *parent = nullptr);

    const QString &title() const { return m_title; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont titleFont() const;
    double arrowSide() const;

    QString m_title;
};

} // namespace tallyro::ui
