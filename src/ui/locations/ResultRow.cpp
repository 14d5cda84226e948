/*
 * Builds one row of the first-check results. The location's name sits above a caption of what the
 * check found, and the tracked size sits on the right when the result has one. SetupResult
 * supplies the wording, whether it needs attention, and the size.
 */
#include "ui/locations/ResultRow.h"

#include "history/ByteFormat.h"
#include "ui/locations/SetupResult.h"
#include "ui/locations/TextViews.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallyro::ui {

ResultRow::ResultRow(const history::LocationRecord &record,
                     const checking::CheckRunSummary &summary, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group)
{
    const SetupResult result = SetupResult::of(record, summary);
    // The object name joins "result-" with the record's raw identifier, so each location's row can
    // be found by name.
    setObjectName(QStringLiteral("result-") + record.id.rawValue);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 10, 0, 10);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(nameText(record.name));
    // The caption uses the attention colour only when SetupResult flags the outcome; otherwise it
    // uses the secondary ink.
    column->addWidget(wrappedText(result.text, TLText::caption,
                                  result.needsAttention ? ThemeColor::attention()
                                                        : ThemeColor::inkSecondary()));
    row->addLayout(column, 1);
    if (result.trackedBytes)
        row->addWidget(lineText(history::formatBytes(*result.trackedBytes), TLText::figureInline,
                                ThemeColor::ink()),
                       0, Qt::AlignTop);
}

} // namespace tallyro::ui
