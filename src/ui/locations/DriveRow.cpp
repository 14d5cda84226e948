/*
 * Builds a drive row from one volume reading. It has a glyph tile chosen by whether the drive is
 * internal, a name column, a meter column that takes the spare width, and a right-aligned box for
 * the available space. The widths of the name column and the available box are registered with
 * m_widths here and applied again at each later text-scale change. The accessible name joins the
 * drive name, mount path, capacity summary and available text, separated by commas.
 */
#include "ui/locations/DriveRow.h"

#include "history/ByteFormat.h"
#include "ui/foundation/GlyphTile.h"
#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"
#include "ui/foundation/UsageMeter.h"
#include "ui/frame/OneLineText.h"
#include "ui/locations/TextViews.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace tallyro::ui {

namespace {

// Widths at the standard text size; they grow with it.
constexpr double nameMinimumWidth = 160;
constexpr double availableWidth = 150;
constexpr double meterHeight = 5;

} // namespace

std::int64_t DriveRow::usedBytes(const history::VolumeReading &volume)
{
    // Clamped at zero: with total 100 and free 120 the used amount is 0, not -20.
    return std::max<std::int64_t>(volume.totalBytes - volume.freeBytes, 0);
}

std::int64_t DriveRow::purgeableBytes(const history::VolumeReading &volume)
{
    // With available 50 and free 30 this gives 20. Whenever available does not exceed free, it
    // gives 0.
    return std::max<std::int64_t>(volume.availableBytes - volume.freeBytes, 0);
}

DriveRow::DriveRow(const history::VolumeReading &volume, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group)
{
    setObjectName(QStringLiteral("drive-") + volume.id);
    // The scale is read once to size the row as built; environmentChanged rescales the widths when
    // the scale changes later.
    const double scale = environment().textScale;
    const QString summary = volume.capacitySummary();
    const QString available = tr("%1 available").arg(history::formatBytes(volume.availableBytes));
    setAccessibleName(isolatedName(oneLineName(volume.name)) + QStringLiteral(", ")
                      + isolatedPath(oneLineName(volume.mountPath))
                      + QStringLiteral(", ") + summary + QStringLiteral(", ") + available);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 10, 4, 10);
    row->setSpacing(12);
    row->addWidget(new GlyphTile(volume.isInternal ? QStringLiteral("internaldrive")
                                                   : QStringLiteral("externaldrive"),
                                 ThemeColor::inkSecondary()));
    auto *names = new QWidget;
    // m_widths keeps the unscaled pair with the widget, so it can multiply it by whatever text
    // scale comes next.
    m_widths.add(*names, {std::nullopt, nameMinimumWidth}, scale);
    auto *nameColumn = new QVBoxLayout(names);
    nameColumn->setContentsMargins(0, 0, 0, 0);
    nameColumn->setSpacing(2);
    // The name and the capacity sentence wrap rather than lose their ends; the mount path
    // stays on one line.
    nameColumn->addWidget(wrappedText(isolatedName(oneLineName(volume.name)),
                                      TLText::bodyEmphasis, ThemeColor::ink()));
    auto *mount = new OneLineText(isolatedPath(oneLineName(volume.mountPath)), TLText::caption);
    mount->setColor(ThemeColor::inkSecondary());
    nameColumn->addWidget(mount);
    row->addWidget(names);
    auto *meterColumn = new QVBoxLayout;
    meterColumn->setSpacing(4);
    meterColumn->addWidget(new UsageMeter(usedBytes(volume), volume.totalBytes,
                                          purgeableBytes(volume), meterHeight));
    meterColumn->addWidget(wrappedText(summary, TLText::caption, ThemeColor::inkSecondary()));
    // A stretch of 1 lets the meter column absorb the spare width, while the name and available
    // columns keep their own sizes.
    row->addLayout(meterColumn, 1);
    auto *availableText = lineText(available, TLText::figureInline, ThemeColor::reductionInk());
    auto *availableBox = new QWidget;
    m_widths.add(*availableBox, {availableWidth, std::nullopt}, scale);
    auto *availableLayout = new QHBoxLayout(availableBox);
    availableLayout->setContentsMargins(0, 0, 0, 0);
    // The leading stretch pushes the available figure to the right edge of its box.
    availableLayout->addStretch();
    availableLayout->addWidget(availableText);
    row->addWidget(availableBox);
}

void DriveRow::environmentChanged()
{
    // Rescales both registered widths to the new text scale, then passes the change on to the base
    // class.
    m_widths.apply(environment().textScale);
    ThemedWidget::environmentChanged();
}

} // namespace tallyro::ui
