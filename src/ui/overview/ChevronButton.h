#pragma once

#include "ui/foundation/Themed.h"

#include <QAbstractButton>

namespace tallyro::ui {

// A plain 22 × 22 button showing one symbol in the secondary ink, dimmed while disabled.
class ChevronButton : public Themed<QAbstractButton>
{
    Q_OBJECT

public:
    ChevronButton(const QString &systemImage, const QString &accessibleName,
                  QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_systemImage;
};

} // namespace tallyro::ui
