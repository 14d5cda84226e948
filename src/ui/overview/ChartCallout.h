#pragma once

#include "ui/foundation/ViewEnvironment.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace tallyro::ui {

// The small box a day chart shows above its selected day: a title over a value, both shown
// as given, on the raised surface inside a rule-coloured border.
class ChartCallout {
public:
    ChartCallout(QString title, QString value);

    const QString &title() const { return m_title; }
    const QString &value() const { return m_value; }

    // Padding included; as wide as the wider line.
    QSizeF size(const ViewEnvironment &environment) const;
    void paint(QPainter &painter, const QRectF &box, const ViewEnvironment &environment) const;

    // The box of `size`, centred on `anchorX` with its top at `top`, moved sideways only as
    // far as it takes to stay between `left` and `right`.
    static QRectF fittedBox(QSizeF size, double anchorX, double top, double left, double right);

private:
    QString m_title;
    QString m_value;
};

} // namespace tallyro::ui
