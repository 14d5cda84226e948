#include "ui/overview/VolumeReadout.h"

#include "history/ByteFormat.h"
#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"
#include "ui/foundation/StyledText.h"
#include "ui/foundation/SymbolView.h"
#include "ui/foundation/UsageMeter.h"
#include "ui/frame/ParagraphText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace tallyro::ui {

VolumeReadout::VolumeReadout(const history::VolumeReading &volume, bool prominent,
                             QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::text)
{
    setObjectName(u"volume.%1"_qs.arg(volume.id));
    setAccessibleName(spokenLabel(volume));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(new SymbolView(volume.isInternal ? u"internaldrive"_qs
                                                     : u"externaldrive"_qs,
                                   textStyleMetrics(TLText::bodyEmphasis).baseSize,
                                   ThemeColor::inkSecondary()));
    // A long drive name and the capacity sentence wrap rather than lose their ends.
    line->addWidget(new ParagraphText(isolatedName(oneLineName(volume.name)),
                                      TLText::bodyEmphasis, ThemeColor::ink()),
                    1);
    line->addSpacing(8);
    auto *available = new StyledText(availableText(volume),
                                     prominent ? TLText::figureSmall : TLText::figureInline);
    available->setColor(ThemeColor::reductionInk());
    line->addWidget(available);
    column->addLayout(line);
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
    return std::max<std::int64_t>(volume.availableBytes - volume.freeBytes, 0);
}

} // namespace tallyro::ui
