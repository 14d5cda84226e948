/*
 * Lays out a drive's symbol, name and available-space figure by hand. It picks one of two forms
 * from the width it gets: one line, or the figure stacked under the name. framesFor computes the
 * three rectangles for a width in left-to-right terms. heightForWidth and the size hints measure
 * those rectangles, and arrange places the children in them, mirrored for right-to-left. Layout
 * requests from the children and resizes both lead to arrange, which records the current form and
 * asks the parent for new geometry when the form flips.
 */
#include "ui/overview/VolumeHeadline.h"

#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"
#include "ui/foundation/SymbolView.h"
#include "ui/frame/FirstFit.h"
#include "ui/frame/WrappedText.h"
#include "ui/overview/VolumeReadout.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace tallyro::ui {

namespace {

// Measures with the font the text is drawn in, at the window's text scale, so every width and
// ascent follows the text size setting.
QFontMetricsF metricsOf(const WrappedText &text)
{
    return QFontMetricsF(textFont(text.style(), text.environment().textScale));
}

// The width of the text on one line.
int wholeWidth(const WrappedText &text)
{
    // Rounded up, so a fractional advance never leaves the text a pixel short of its width.
    return int(std::ceil(metricsOf(text).horizontalAdvance(text.text())));
}

} // namespace

VolumeHeadline::VolumeHeadline(const history::VolumeReading &volume, bool prominent,
                               QWidget *parent)
    : ThemedWidget(parent),
      m_symbol(new SymbolView(volume.isInternal ? u"internaldrive"_qs : u"externaldrive"_qs,
                              textStyleMetrics(TLText::bodyEmphasis).baseSize,
                              ThemeColor::inkSecondary(), this)),
      m_name(new WrappedText(isolatedName(oneLineName(volume.name)), TLText::bodyEmphasis,
                             ThemeColor::ink(), WrappedLines::unlimited, this)),
      m_figure(new WrappedText(VolumeReadout::availableText(volume),
                               prominent ? TLText::figureSmall : TLText::figureInline,
                               ThemeColor::reductionInk(), WrappedLines::unlimited, this))
{
    // Laid out by hand: a layout would hold the line as wide as its side-by-side form.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The parent layout can then ask how tall the headline is at the width it offers, because
    // stacking and wrapping change the height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize VolumeHeadline::sizeHint() const
{
    // The preferred size is the one-line form: the narrowest width at which nothing wraps.
    return {sideBySideWidth(), heightForWidth(sideBySideWidth())};
}

QSize VolumeHeadline::minimumSizeHint() const
{
    // The narrowest useful width is the indent plus the wider of the two texts' own minimum
    // widths; at that width the texts are stacked and wrap.
    const int width = indent()
        + std::max(m_name->minimumSizeHint().width(), m_figure->minimumSizeHint().width());
    return {width, heightForWidth(width)};
}

int VolumeHeadline::heightForWidth(int width) const
{
    const Frames frames = framesFor(width);
    // QRect::bottom() is top + height - 1, hence the + 1. The union includes the symbol, which can
    // reach below a short name.
    return frames.symbol.united(frames.name).united(frames.figure).bottom() + 1;
}

bool VolumeHeadline::event(QEvent *event)
{
    // A text changed size, with the text scale for one.
    if (event->type() == QEvent::LayoutRequest) {
        // updateGeometry tells the parent layout that the hints changed, and arrange re-places the
        // children at the current width.
        updateGeometry();
        arrange();
    }
    return ThemedWidget::event(event);
}

void VolumeHeadline::resizeEvent(QResizeEvent *event)
{
    ThemedWidget::resizeEvent(event);
    arrange();
}

VolumeHeadline::Arrangement VolumeHeadline::arrangementFor(int width) const
{
    // A result of 0 from firstFitting selects the side-by-side form; any other result stacks.
    return firstFitting({sideBySideWidth(), 0}, width) == 0 ? Arrangement::sideBySide
                                                            : Arrangement::stacked;
}

int VolumeHeadline::sideBySideWidth() const
{
    // Example: a 20-pixel symbol gives an indent of 28. A 120-wide name and a 90-wide figure then
    // need 28 + 120 + 16 + 90 = 254.
    return indent() + wholeWidth(*m_name) + minimumGap + wholeWidth(*m_figure);
}

int VolumeHeadline::indent() const
{
    // The left edge shared by both texts.
    return m_symbol->sizeHint().width() + symbolGap;
}

VolumeHeadline::Frames VolumeHeadline::framesFor(int width) const
{
    Frames frames;
    const QFontMetricsF name = metricsOf(*m_name);
    if (arrangementFor(width) == Arrangement::sideBySide) {
        // Name and figure share their first baseline.
        const QFontMetricsF figure = metricsOf(*m_figure);
        // Each text is moved down by the difference between the larger ascent and its own. For
        // example, name ascent 13 and figure ascent 20 put the name at y 7 and the figure at y 0.
        const double baseline = std::max(name.ascent(), figure.ascent());
        const int figureWidth = wholeWidth(*m_figure);
        // The name gets what is left after the figure and the minimum gap. Side by side is chosen
        // only when the width reaches sideBySideWidth, so this is at least the name's whole width,
        // and any surplus opens between name and figure.
        const int nameWidth = width - indent() - minimumGap - figureWidth;
        frames.name = QRect(indent(), int(std::lround(baseline - name.ascent())), nameWidth,
                            m_name->heightForWidth(nameWidth));
        // The figure sits flush with the trailing edge.
        frames.figure = QRect(width - figureWidth, int(std::lround(baseline - figure.ascent())),
                              figureWidth, m_figure->heightForWidth(figureWidth));
    } else {
        // Clamped to 1, so a width narrower than the indent never passes zero or a negative width
        // to heightForWidth.
        const int textWidth = std::max(width - indent(), 1);
        frames.name = QRect(indent(), 0, textWidth, m_name->heightForWidth(textWidth));
        // The figure starts one pixel past the name's last row, plus stackedSpacing.
        frames.figure = QRect(indent(), frames.name.bottom() + 1 + stackedSpacing, textWidth,
                              m_figure->heightForWidth(textWidth));
    }
    // Centred on the name's first line.
    const QSize symbol = m_symbol->sizeHint();
    // name.height() is one line of the name's font. For example, a 17-pixel line and a 13-pixel
    // symbol put the symbol 2 pixels below the name's top.
    const double symbolTop = frames.name.top() + (name.height() - symbol.height()) / 2;
    // Clamped to 0, so a symbol taller than the line is never placed above the widget's top edge.
    frames.symbol = QRect(QPoint(0, std::max(int(std::lround(symbolTop)), 0)), symbol);
    return frames;
}

void VolumeHeadline::arrange()
{
    const Arrangement arrangement = arrangementFor(width());
    // Compared before m_arrangement is overwritten, so a flip between the forms is still visible.
    const bool changed = arrangement != m_arrangement;
    m_arrangement = arrangement;
    const Frames frames = framesFor(width());
    // Placed from the leading edge, which is the right one in a right-to-left layout.
    const auto place = [this](QWidget *part, const QRect &logical) {
        // visualRect mirrors the logical rectangle horizontally within rect() when the direction
        // is right-to-left, and returns it unchanged otherwise.
        part->setGeometry(QStyle::visualRect(layoutDirection(), rect(), logical));
    };
    place(m_symbol, frames.symbol);
    place(m_name, frames.name);
    place(m_figure, frames.figure);
    // The parent is told only on a switch of form, which changes the height needed at this width.
    if (changed)
        updateGeometry();
}

} // namespace tallyro::ui
