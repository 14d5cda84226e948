/*
 * Builds the storage capacity block: an optional illustration beside a column holding a heading
 * and a slot of figures, refreshed from the model's history each time it changes. content() turns
 * a snapshot and a scope into what to show. showHistory() builds fresh figure widgets from that
 * and swaps them into the slot. paintEvent draws the plate and border of a block button at rest.
 * The slot is created before the constructor's first showHistory call, which needs it.
 */
#include "ui/overview/CapacityBlock.h"

#include "app/AppModel.h"
#include "history/ByteFormat.h"
#include "ui/foundation/CapacityIllustration.h"
#include "ui/foundation/CapsText.h"
#include "ui/overview/BlockButtonStyle.h"
#include "ui/overview/BlockFrame.h"
#include "ui/overview/VolumeReadout.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace tallyro::ui {

CapacityBlock::CapacityBlock(app::AppModel &model, history::LocationScope scope,
                             bool showIllustration, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group),
      m_model(model),
      m_scope(std::move(scope)),
      m_showIllustration(showIllustration)
{
    setObjectName(u"block.capacity"_qs);
    setAccessibleName(tr("Storage capacity"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(blockPadding, blockPadding, blockPadding, blockPadding);
    row->setSpacing(16);
    if (showIllustration) {
        auto *illustration = new CapacityIllustration;
        illustration->setFixedWidth(illustrationWidth);
        row->addWidget(illustration, 0, Qt::AlignVCenter);
    }
    m_column = new QVBoxLayout;
    m_column->setSpacing(8);
    auto *heading = new CapsText(tr("Storage capacity"), TLText::label);
    heading->setColor(ThemeColor::inkSecondary());
    m_column->addWidget(heading);
    m_column->addStretch();
    // Below the heading, above the stretch.
    m_figures.emplace(*m_column, 1);
    row->addLayout(m_column, 1);
    // Later snapshots arrive through historyChanged; the direct call below fills the slot for the
    // current one.
    connect(&m_model, &app::AppModel::historyChanged, this, &CapacityBlock::showHistory);
    showHistory();
}

CapacityBlock::Content CapacityBlock::content(const history::HistorySnapshot &history,
                                              const history::LocationScope &scope)
{
    Content result;
    std::vector<history::TrackedLocation> current = history.locationsInScope(scope);
    // Locations with a tracking end are stopped, so they drop out and includedBytes counts only
    // locations still checked.
    std::erase_if(current, [](const auto &location) { return location.trackingEnd.has_value(); });
    // Included files show only when at least one active location remains and each one is a folder:
    // a single file location among them, or no location at all, hides the figure. Example: active
    // folders of 3 and 5 tracked bytes give includedBytes 8.
    result.showsIncludedFiles =
        !current.empty() && std::all_of(current.begin(), current.end(), [](const auto &location) {
            return location.kind == history::LocationKind::folder;
        });
    if (result.showsIncludedFiles) {
        for (const history::TrackedLocation &location : current)
            result.includedBytes += location.trackedBytes;
    }
    // Volumes are read from the snapshot for the scope itself, not from the filtered list above.
    result.volumes = history.volumesInScope(scope);
    // A single drive gets the larger figure style only when no included-files figure stands beside
    // it.
    result.prominent = result.volumes.size() == 1 && !result.showsIncludedFiles;
    return result;
}

void CapacityBlock::showHistory()
{
    // The whole set of figures is rebuilt on every change and swapped into the slot as one widget,
    // rather than updated in place.
    auto *shownFigures = new QWidget;
    auto *figures = new QVBoxLayout(shownFigures);
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setSpacing(8);
    const Content shown = content(m_model.history(), m_scope);
    // The included-files figure, when shown, comes first, above the drive readouts.
    if (shown.showsIncludedFiles) {
        auto *included = new QVBoxLayout;
        included->setSpacing(2);
        included->addWidget(new StyledText(history::formatBytes(shown.includedBytes),
                                           TLText::figure));
        auto *label = new StyledText(tr("Included files"), TLText::secondary);
        label->setColor(ThemeColor::inkSecondary());
        included->addWidget(label);
        figures->addLayout(included);
    }
    for (const history::VolumeReading &volume : shown.volumes)
        figures->addWidget(new VolumeReadout(volume, shown.prominent));
    m_figures->replace(shownFigures);
}

void CapacityBlock::paintEvent(QPaintEvent *)
{
    // The resting look of a clickable block.
    const ButtonAppearance look = BlockButtonStyle().appearance({}, environment());
    // The half-point inset keeps the one-point border on whole pixels inside the widget; a look
    // with no border strokes in transparent.
    QPainter painter(this);
    painter.fillRect(rect(), look.plateFill);
    painter.setPen(QPen(look.border.value_or(Qt::transparent), 1));
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace tallyro::ui
