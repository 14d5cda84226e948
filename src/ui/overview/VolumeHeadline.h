#pragma once

#include "history/VolumeReading.h"
#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

class SymbolView;
class WrappedText;

// The first line of a drive's readout: its symbol and name, and its available space at the
// trailing end while both fit side by side on one line; otherwise the figure moves below the
// name. Nothing is ever cut: the name wraps, and so does the figure where even a line of its
// own is too narrow.
class VolumeHeadline final : public ThemedWidget
{
    Q_OBJECT

public:
    enum class Arrangement { sideBySide, stacked };

    static constexpr int symbolGap = 8;
    static constexpr int minimumGap = 16;
    static constexpr int stackedSpacing = 2;

    // The figure in the larger style when `prominent`.
    VolumeHeadline(const history::VolumeReading &volume, bool prominent,
                   QWidget *parent = nullptr);

    Arrangement arrangement() const { return m_arrangement; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Where each part goes at a width, from the leading edge.
    struct Frames {
        QRect symbol;
        QRect name;
        QRect figure;
    };

    Arrangement arrangementFor(int width) const;
    int sideBySideWidth() const;
    int indent() const;
    Frames framesFor(int width) const;
    void arrange();

    SymbolView *m_symbol;
    WrappedText *m_name;
    WrappedText *m_figure;
    Arrangement m_arrangement = Arrangement::sideBySide;
};

} // namespace tallyro::ui
