/*
 * Lays out a warning symbol and a caption-styled sentence in one row. The symbol is sized from the
 * caption's base size so it matches the text.
 */
#include "ui/overview/PartialNote.h"

#include "ui/foundation/SymbolView.h"
#include "ui/foundation/StyledText.h"

#include <QHBoxLayout>

namespace tallyro::ui {

PartialNote::PartialNote(QWidget *parent) : ThemedWidget(parent, AccessibleKind::group)
{
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    line->addWidget(new SymbolView(u"exclamationmark.triangle"_qs,
                                   textStyleMetrics(TLText::caption).baseSize,
                                   ThemeColor::estimate()));
    auto *words = new StyledText(text(), TLText::caption);
    words->setColor(ThemeColor::attention());
    line->addWidget(words);
    // The stretch keeps the symbol and words packed at the left, however wide the note is.
    line->addStretch();
}

QString PartialNote::text()
{
    return tr("Some folders couldn't be checked.");
}

} // namespace tallyro::ui
