#pragma once

#include "ui/foundation/ThemedWidget.h"

#include <QString>

#include <vector>

namespace tallyro::ui {

// The calendar key: what the colours and marks of the day cells mean. Shown as one row when
// it fits the width, otherwise as one column.
class CalendarLegend : public ThemedWidget
{
    Q_OBJECT

public:
    enum class Swatch { growth, reduction, noChange, noCheck, partlyChecked, estimated };
    enum class Arrangement { row, column };

    struct Entry {
        QString label;
        Swatch swatch;

        bool operator==(const Entry &) const = default;
    };

    explicit CalendarLegend(bool showsEstimated, QWidget *parent = nullptr);

    // In key order; "Estimated" last and only when asked for.
    static std::vector<Entry> entries(bool showsEstimated);
    // The first arrangement whose width fits: the row, else the column.
    Arrangement arrangement(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont font() const;
    double itemWidth(const Entry &entry) const;
    double rowWidth() const;
    double columnWidth() const;
    double lineHeight() const;
    void paintSwatch(QPainter &painter, const QRectF &frame, Swatch swatch) const;

    std::vector<Entry> m_entries;
};

} // namespace tallyro::ui
