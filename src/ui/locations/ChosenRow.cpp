/*
 * Builds one row for a chosen location: a glyph tile, the name over the path, and a remove button
 * whose click runs the caller's onRemove. Apart from that button the row keeps no state.
 */
#include "ui/locations/ChosenRow.h"

#include "ui/foundation/GlyphTile.h"
#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"
#include "ui/locations/LocationGlyph.h"
#include "ui/locations/SymbolButton.h"
#include "ui/locations/TextViews.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallyro::ui {

ChosenRow::ChosenRow(const history::LocationRecord &record, std::function<void()> onRemove,
                     QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group),
      m_remove(new SymbolButton(QStringLiteral("xmark"),
                                tr("Remove %1").arg(isolatedName(oneLineName(record.name)))))
{
    // The object name is built from the record's id, so each location's row can be looked up by
    // that id.
    setObjectName(QStringLiteral("chosen-") + record.id.rawValue);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(12);
    row->addWidget(new GlyphTile(locationGlyph(record.kind), ThemeColor::inkSecondary()));
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(nameText(record.name));
    names->addWidget(pathText(record.path));
    // A stretch of 1 gives the name column all the spare width, which pushes the remove button to
    // the right edge.
    row->addLayout(names, 1);
    row->addWidget(m_remove);
    // The row is the connection's context, so the connection ends when the row is destroyed.
    connect(m_remove, &QAbstractButton::clicked, this, std::move(onRemove));
}

} // namespace tallyro::ui
