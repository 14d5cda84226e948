/*
 * Lays out the used-space view under a drive: a caps title, the SpaceBar, one legend row per part,
 * then each note as a wrapped caption. The bar and the legend are built from the same parts
 * vector, so they show the same parts in the same order. Parts with no bytes appear in neither.
 */
#include "ui/locations/SpaceBreakdownView.h"

#include "history/ByteFormat.h"
#include "ui/foundation/CapsText.h"
#include "ui/locations/SpaceBar.h"
#include "ui/locations/SpaceSwatch.h"
#include "ui/locations/TextViews.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallyro::ui {

namespace {

// This is SpaceBar's fixed height in points.
constexpr double barHeight = 8;

QWidget *legendRow(const SpaceBreakdown::Part &part)
{
    auto *row = new QWidget;
    // Each row's object name is built from the part's id, such as "part-free", so each row can be
    // found by name.
    row->setObjectName(QStringLiteral("part-") + part.id);
    const QString size = history::formatBytes(part.bytes);
    // The swatch is decorative, so the row's accessible name carries both the title and the size.
    row->setAccessibleName(part.title + QStringLiteral(": ") + size);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    // The swatch is top-aligned so it stays level with the title when a detail wraps onto several
    // lines.
    line->addWidget(new SpaceSwatch(part), 0, Qt::AlignTop);
    // The texts take the room between the swatch and the size.
    auto *textColumn = new QWidget;
    textColumn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *texts = new QVBoxLayout(textColumn);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(1);
    texts->addWidget(lineText(part.title, TLText::body, ThemeColor::ink()), 0, Qt::AlignLeft);
    if (part.detail)
        texts->addWidget(wrappedText(*part.detail, TLText::caption, ThemeColor::inkSecondary()));
    line->addWidget(textColumn, 1);
    line->addSpacing(12);
    // The size is also top-aligned, which keeps it on the title's line rather than centred on a
    // multi-line row.
    line->addWidget(lineText(size, TLText::figureInline, ThemeColor::ink()), 0, Qt::AlignTop);
    return row;
}

} // namespace

SpaceBreakdownView::SpaceBreakdownView(const history::UsedSpaceBreakdown &breakdown,
                                       QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group)
{
    setObjectName(QStringLiteral("spaceBreakdown"));
    // The group's accessible name matches the visible title below.
    setAccessibleName(tr("Used space at the last check"));
    const std::vector<SpaceBreakdown::Part> parts = SpaceBreakdown::parts(breakdown);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *title = new CapsText(tr("Used space at the last check"), TLText::label);
    title->setColor(ThemeColor::inkSecondary());
    column->addWidget(title);
    // The bar gets the drive's total, not the sum of the parts, so its segments are scaled to
    // capacity.
    column->addWidget(new SpaceBar(parts, breakdown.total, barHeight));
    auto *legend = new QVBoxLayout;
    legend->setSpacing(6);
    for (const SpaceBreakdown::Part &part : parts)
        legend->addWidget(legendRow(part));
    column->addLayout(legend);
    for (const QString &note : SpaceBreakdown::notes(breakdown))
        column->addWidget(wrappedText(note, TLText::caption, ThemeColor::inkSecondary()));
}

} // namespace tallyro::ui
