#pragma once

#include "ui/foundation/ThemeColor.h"
#include "ui/foundation/Themed.h"

#include <QAbstractButton>

namespace tallyro::ui {

// A borderless button that shows one symbol, for the small actions beside a row (remove,
// the actions menu). Its accessible name says what it does.
class SymbolButton final : public Themed<QAbstractButton>
{
    Q_OBJECT
public:
    SymbolButton(const QString &systemImage, const QString &accessibleName,
                 QWidget *parent = nullptr);

    const QString &systemImage() const { return m_systemImage; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_systemImage;
};

} // namespace tallyro::ui
