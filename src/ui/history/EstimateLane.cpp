/*
 * Lays out the estimate lane as a column: a heading with the estimated badge, the model's
 * sentence, the chart and a swatch key. paintEvent draws only the dashed frame around them.
 * setModel updates the sentence and the chart together so both describe the same model.
 */
#include "ui/history/EstimateLane.h"

#include "ui/activity/DashedBorder.h"
#include "ui/activity/EstimatedBadge.h"
#include "ui/foundation/SectionTitle.h"
#include "ui/foundation/ThemeColor.h"
#include "ui/frame/ParagraphText.h"
#include "ui/history/EstimateLaneChart.h"
#include "ui/history/SwatchKey.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tallyro::ui {

namespace {

constexpr int padding = 16;
// Matches the 0.4 that EstimateLaneChart fills its bars with; if only one of them changes, the key
// no longer matches the bars.
constexpr double barOpacity = 0.4;
constexpr double borderOpacity = 0.7;

} // namespace

EstimateLane::EstimateLane(EstimateLaneModel model, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group)
{
    setObjectName(u"estimate-lane"_qs);
    setAccessibleName(tr("Before Tallyro"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(12);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(new SectionTitle(tr("Before Tallyro")), 0, Qt::AlignVCenter);
    heading->addWidget(new EstimatedBadge, 0, Qt::AlignVCenter);
    heading->addStretch();
    column->addLayout(heading);
    // The sentence is read before the model is moved into the chart.
    m_sentence = new ParagraphText(model.sentence(), TLText::caption, ThemeColor::inkSecondary());
    column->addWidget(m_sentence);
    m_chart = new EstimateLaneChart(std::move(model));
    column->addWidget(m_chart);
    column->addWidget(new SwatchKey({{ThemeColor::growthFill(), barOpacity,
                                      tr("Estimated added, by file creation date")}}));
}

void EstimateLane::setModel(EstimateLaneModel model)
{
    // Read before the move below, which leaves model unusable.
    m_sentence->setText(model.sentence());
    m_chart->setModel(std::move(model));
}

QString EstimateLane::sentence() const
{
    return m_sentence->text();
}

void EstimateLane::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The frame uses the bars' growth colour at a stronger opacity than the key.
    drawDashedBorder(painter, rect(),
                     ThemeColor::growthFill().resolve(environment(), borderOpacity), {5, 4});
}

} // namespace tallyro::ui
