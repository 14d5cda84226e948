/*
 * Builds the banner row: a diamond marker, a one-line notice and a link button, over a raised
 * ground with a bottom hairline. The button's text and visibility come from actionTitle. refresh
 * recomputes them whenever the model's records, mode or store change, and a click calls
 * AppModel::start.
 */
#include "ui/frame/ExampleBanner.h"

#include "app/AppModel.h"
#include "ui/foundation/DiamondDot.h"
#include "ui/foundation/LinkActionStyle.h"
#include "ui/foundation/StyledButton.h"
#include "ui/frame/BandGround.h"
#include "ui/frame/OneLineText.h"

#include <QHBoxLayout>

namespace tallyro::ui {

ExampleBanner::ExampleBanner(app::AppModel &model, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group),
      m_model(model),
      m_action(new StyledButton(std::make_unique<LinkActionStyle>(), QString(), this))
{
    setObjectName(QStringLiteral("exampleBanner"));
    setAccessibleName(tr("Example history"));
    m_action->setObjectName(QStringLiteral("exampleBannerAction"));
    auto *text =
        new OneLineText(tr("Example history \u2014 your files haven't been scanned."),
                        TLText::secondary, this);
    auto *row = new QHBoxLayout(this);
    // One extra pixel at the bottom keeps the content clear of the hairline that paintBandGround
    // draws on the last row.
    row->setContentsMargins(sidePadding, verticalPadding, sidePadding, verticalPadding + 1);
    row->setSpacing(8);
    row->addWidget(new DiamondDot(ThemeColor::estimate(), 6, this), 0, Qt::AlignVCenter);
    row->addWidget(text, 1);
    row->addWidget(m_action, 0, Qt::AlignVCenter);
    // A fixed vertical policy keeps the banner at its content height in the window's column.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    connect(m_action, &QAbstractButton::clicked, &model, &app::AppModel::start);
    connect(&model, &app::AppModel::recordsChanged, this, &ExampleBanner::refresh);
    connect(&model, &app::AppModel::modeChanged, this, &ExampleBanner::refresh);
    connect(&model, &app::AppModel::storeChanged, this, &ExampleBanner::refresh);
    // Sets the button from the model's current state, before any change signal arrives.
    refresh();
}

std::optional<QString> ExampleBanner::actionTitle(const app::AppModel &model)
{
    // Without a store there is no history to open, so no button is offered.
    if (!model.store())
        return std::nullopt;
    // Any record in the model turns the offer from setting up to showing the history.
    if (!model.records().empty())
        return tr("Show your history");
    return tr("Set up Tallyro");
}

void ExampleBanner::refresh()
{
    const std::optional<QString> title = actionTitle(m_model);
    // With no title the button is hidden, and its text and accessible name are emptied too.
    m_action->setVisible(title.has_value());
    m_action->setText(title.value_or(QString()));
    m_action->setAccessibleName(title.value_or(QString()));
}

void ExampleBanner::paintEvent(QPaintEvent *)
{
    paintBandGround(*this, environment(), ThemeColor::surfaceRaised(), Qt::BottomEdge);
}

} // namespace tallyro::ui
