/*
 * Lays out the label of an included location's row button: glyph tile, then name and path with any
 * failure or guidance text under them. To the right come figure columns for tracked size and,
 * optionally, last check, then the status badge and a chevron. Every text and the accessible name
 * come from `LocationRowPresenter`; the row only places them. The right-hand columns register a
 * base width with `m_widths` at the current text scale. `environmentChanged` reapplies those
 * widths when the scale changes, so the columns of all rows stay in line.
 */
#include "ui/locations/LocationRow.h"

#include "ui/foundation/GlyphTile.h"
#include "ui/foundation/SymbolView.h"
#include "ui/locations/LocationGlyph.h"
#include "ui/locations/LocationRowPresenter.h"
#include "ui/locations/StatusBadge.h"
#include "ui/locations/TextViews.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallyro::ui {

namespace {

// Widths at the standard text size; they grow with it.
constexpr double trackedWidth = 110;
// A fixed width per column keeps figures of different lengths aligned from row to row.
constexpr double lastCheckWidth = 150;
constexpr double badgeWidth = 120;

// Stacks a figure over its caption, both right-aligned, 2 px apart and without margins, so the
// figures end on the same edge in every row.
QWidget *figureColumn(const QString &figure, TLText figureStyle, const QString &caption)
{
    auto *column = new QWidget;
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(2);
    stack->addWidget(lineText(figure, figureStyle, ThemeColor::ink()), 0, Qt::AlignRight);
    stack->addWidget(lineText(caption, TLText::caption, ThemeColor::inkSecondary()), 0,
                     Qt::AlignRight);
    return column;
}

} // namespace

LocationRow::LocationRow(const history::TrackedLocation &location, bool showsLastCheck,
                         const std::optional<QString> &checkingName,
                         const std::optional<QString> &failure,
                         checking::AccessState::Hindrance hindrance, QWidget *parent)
    : ThemedWidget(parent)
{
    // The presenter settles which status, badge and texts show, including whether this location
    // counts as the one being checked.
    const LocationRowPresenter shown =
        LocationRowPresenter::of(location, checkingName, failure, hindrance);
    // Read once, so every width registered below starts from the same scale.
    const double scale = environment().textScale;
    setAccessibleName(shown.accessibleName);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 10, 4, 10);
    row->setSpacing(12);
    row->addWidget(new GlyphTile(locationGlyph(location.kind), ThemeColor::inkSecondary()));
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(nameText(location.name));
    names->addWidget(pathText(location.path));
    // Wrapped, so that a long reason never widens the row past the other rows' columns.
    for (const std::optional<QString> &said : {shown.failure, shown.guidance}) {
        if (said)
            names->addWidget(wrappedText(*said, TLText::caption, ThemeColor::attention()));
    }
    row->addLayout(names, 1);
    QWidget *tracked = figureColumn(shown.trackedText, TLText::figureInline, tr("Tracked files"));
    m_widths.add(*tracked, {trackedWidth, std::nullopt}, scale);
    row->addWidget(tracked);
    // The page passes false in the narrow width class, leaving that column out.
    if (showsLastCheck) {
        QWidget *lastCheck = figureColumn(shown.lastCheckText, TLText::caption, tr("Last check"));
        m_widths.add(*lastCheck, {lastCheckWidth, std::nullopt}, scale);
        row->addWidget(lastCheck);
    }
    auto *badge = new StatusBadge(shown.badge);
    m_widths.add(*badge, {badgeWidth, std::nullopt}, scale);
    row->addWidget(badge);
    row->addWidget(
        new SymbolView(QStringLiteral("chevron.right"), 12, ThemeColor::inkSecondary()));
}

// Widths are reapplied for the new text scale before the base class handles the rest of the
// change.
void LocationRow::environmentChanged()
{
    m_widths.apply(environment().textScale);
    ThemedWidget::environmentChanged();
}

} // namespace tallyro::ui
