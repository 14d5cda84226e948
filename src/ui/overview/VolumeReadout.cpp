/*
 * Builds one drive's readout as a column: the headline, a usage bar and a caption with the
 * capacity summary. For accessibility the readout is a single text element. Its spoken label joins
 * the name, the available space and the summary. The static helpers give these texts and the
 * purgeable amount without needing a widget, and VolumeHeadline uses availableText for its figure.
 */
#include "ui/overview/VolumeReadout.h"

#include "history/ByteFormat.h"
#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"
#include "ui/foundation/UsageMeter.h"
#include "ui/frame/ParagraphText.h"
#include "ui/overview/VolumeHeadline.h"

#include <QVBoxLayout>

#include <algorithm>

namespace tallyro::ui {

VolumeReadout::VolumeReadout(const history::VolumeReading &volume, bool prominent,
                             QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::text)
{
    // Each drive gets its own object name from its id.
    setObjectName(u"volume.%1"_qs.arg(volume.id));
    setAccessibleName(spokenLabel(volume));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(new VolumeHeadline(volume, prominent));
    // The meter receives purgeable space alongside used and total bytes.
    column->addWidget(new UsageMeter(volume.usedBytes(), volume.totalBytes,
                                     purgeableBytes(volume), 5));
    column->addWidget(new ParagraphText(volume.capacitySummary(), TLText::caption,
                                        ThemeColor::inkSecondary()));
}

QString VolumeReadout::availableText(const history::VolumeReading &volume)
{
    return tr("%1 available").arg(history::formatBytes(volume.availableBytes));
}

QString VolumeReadout::spokenLabel(const history::VolumeReading &volume)
{
    return tr("%1: %2 available, %3")
        .arg(isolatedName(oneLineName(volume.name)), history::formatBytes(volume.availableBytes),
             volume.capacitySummary());
}

std::int64_t VolumeReadout::purgeableBytes(const history::VolumeReading &volume)
{
    // Example: 40 GB available and 30 GB free gives 10 GB purgeable. Available below free gives 0,
    // not a negative amount.
    return std::max<std::int64_t>(volume.availableBytes - volume.freeBytes, 0);
}

} // namespace tallyro::ui
