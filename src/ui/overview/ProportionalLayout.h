#pragma once

#include <QLayout>
#include <QList>

#include <vector>

namespace tallyro::ui {

// One row that divides its width among its items by fixed ratios, every item as high as the
// tallest. Items beyond the last ratio are neither measured nor placed, yet every item counts
// in the gaps.
class ProportionalLayout final : public QLayout
{
    Q_OBJECT

public:
    ProportionalLayout(std::vector<double> ratios, double spacing, QWidget *parent = nullptr);
    ~ProportionalLayout() override;

    // The width asked of a row whose width nobody proposed.
    static constexpr double unspecifiedWidth = 1000;

    // The widths of `count` items across `width`, unrounded; never negative.
    static std::vector<double> widths(const std::vector<double> &ratios, double spacing,
                                      std::size_t count, double width);
    // Where each placed item goes inside `bounds`.
    static std::vector<QRectF> frames(const std::vector<double> &ratios, double spacing,
                                      std::size_t count, const QRectF &bounds);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect &rect) override;

private:
    std::vector<double> m_ratios;
    double m_spacing;
    QList<QLayoutItem *> m_items;
};

} // namespace tallyro::ui
