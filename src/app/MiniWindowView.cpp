/*
 * Lays out the mini window in four parts: a header with the brand mark, the title and the pin; a
 * totals block; an empty block; and a footer with the status line and the link to the main window.
 * Only one of the totals and empty blocks is visible at a time. refresh rebuilds the widgets from
 * MiniWindowContent::of whenever the model signals a change in what they show. It also pushes the
 * keep-on-top setting back into the pin without echoing it to the model.
 */
#include "app/MiniWindowView.h"

#include "app/AppModel.h"
#include "app/MiniWindowContent.h"
#include "app/PinToggle.h"
#include "history/ByteFormat.h"
#include "ui/foundation/BrandMark.h"
#include "ui/foundation/LinkActionStyle.h"
#include "ui/foundation/SignedBytes.h"
#include "ui/foundation/StyledButton.h"
#include "ui/foundation/StyledText.h"
#include "ui/foundation/ThemeColor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tallyro::app {

namespace {

ui::StyledText *secondaryText(const QString &text, ui::TLText style)
{
    auto *label = new ui::StyledText(text, style);
    label->setColor(ui::ThemeColor::inkSecondary());
    return label;
}

QHBoxLayout *rowLayout(int spacing)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

void showAmount(ui::StyledText &amount, std::int64_t bytes, ui::ThemeColor color)
{
    amount.setText(history::formatBytes(bytes));
    // A zero amount is drawn in plain ink instead of the growth or reduction colour, so nothing
    // reads as a change when none happened.
    amount.setColor(bytes != 0 ? color : ui::ThemeColor::ink());
}

} // namespace

MiniWindowView::MiniWindowView(AppModel &model, QWidget *parent)
    : ThemedWidget(parent), m_model(model)
{
    // Same fixed size the controller gives the panel, so the margins below fit the window exactly.
    setFixedSize(width, height);
    setObjectName(QStringLiteral("mini-window"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 12);
    column->setSpacing(8);

    auto *header = rowLayout(8);
    header->addWidget(new ui::BrandMark(16), 0, Qt::AlignVCenter);
    header->addWidget(secondaryText(tr("Today"), ui::TLText::label), 0,
                      Qt::AlignVCenter);
    header->addStretch();
    m_pin = new PinToggle;
    header->addWidget(m_pin, 0, Qt::AlignVCenter);
    column->addLayout(header);

    m_totals = new QWidget;
    auto *totals = new QVBoxLayout(m_totals);
    totals->setContentsMargins(0, 0, 0, 0);
    totals->setSpacing(8);
    m_net = new ui::SignedBytes(0, ui::TLText::figure);
    totals->addWidget(m_net, 0, Qt::AlignLeft);
    auto *amounts = rowLayout(16);
    amounts->addWidget(makeColumn(tr("Added"), m_added));
    amounts->addWidget(makeColumn(tr("Freed"), m_freed));
    amounts->addStretch();
    totals->addLayout(amounts);
    column->addWidget(m_totals);

    m_empty = new QWidget;
    auto *empty = new QVBoxLayout(m_empty);
    empty->setContentsMargins(0, 0, 0, 0);
    empty->setSpacing(8);
    empty->addWidget(secondaryText(QStringLiteral("\u2014"), ui::TLText::figure), 0,
                     Qt::AlignLeft);
    m_emptyCaption = secondaryText(QString(), ui::TLText::caption);
    empty->addWidget(m_emptyCaption, 0, Qt::AlignLeft);
    column->addWidget(m_empty);
    column->addStretch();

    auto *footer = rowLayout(8);
    m_status = secondaryText(QString(), ui::TLText::caption);
    footer->addWidget(m_status, 0, Qt::AlignVCenter);
    footer->addStretch();
    auto *open = new ui::StyledButton(std::make_unique<ui::LinkActionStyle>(),
                                      tr("Open Tallyro"));
    footer->addWidget(open, 0, Qt::AlignVCenter);
    column->addLayout(footer);

    connect(open, &QAbstractButton::clicked, this, &MiniWindowView::openMainWindow);
    // Clicking the pin writes the setting to the model. The model's change signal then triggers
    // both refresh and keepsOnTopChanged.
    connect(m_pin, &QAbstractButton::toggled, &m_model, &AppModel::setMiniWindowKeepsOnTop);
    for (const auto changed : {&AppModel::ownTodayChanged, &AppModel::checkingChanged,
                               &AppModel::checksPausedChanged, &AppModel::recordsChanged,
                               &AppModel::miniWindowKeepsOnTopChanged})
        connect(&m_model, changed, this, &MiniWindowView::refresh);
    // Forwarded so the controller re-levels the panel whatever changed the setting, the pin or
    // anything else.
    connect(&m_model, &AppModel::miniWindowKeepsOnTopChanged, this,
            &MiniWindowView::keepsOnTopChanged);
    // Fills the widgets once at construction, so they don't stay blank until the first model
    // signal.
    refresh();
}

QWidget *MiniWindowView::makeColumn(const QString &title, Column &column)
{
    column.box = new QWidget;
    auto *layout = new QVBoxLayout(column.box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    column.title = secondaryText(title, ui::TLText::caption);
    column.amount = new ui::StyledText(QString(), ui::TLText::figureInline);
    layout->addWidget(column.title);
    layout->addWidget(column.amount);
    return column.box;
}

void MiniWindowView::refresh()
{
    const MiniWindowContent content = MiniWindowContent::of(m_model);
    // The two blocks are set as opposites, so exactly one of them is visible.
    m_totals->setVisible(content.totals.has_value());
    m_empty->setVisible(!content.totals);
    if (content.totals) {
        const history::ChangeTotals &totals = *content.totals;
        // Net is added minus freed: 5 bytes added and 2 freed give a net of 3, and 2 added and 5
        // freed give -3.
        m_net->setBytes(totals.added - totals.freed);
        showAmount(*m_added.amount, totals.added, ui::ThemeColor::growthInk());
        showAmount(*m_freed.amount, totals.freed, ui::ThemeColor::reductionInk());
        // The accessible names reuse the formatted amount text, so a screen reader hears the same
        // string that is shown.
        m_added.box->setAccessibleName(tr("Added %1").arg(m_added.amount->text()));
        m_freed.box->setAccessibleName(tr("Freed %1").arg(m_freed.amount->text()));
    }
    m_emptyCaption->setText(content.emptyCaption);
    m_status->setText(content.status);
    // Blocks the pin's toggled signal while syncing it, so setting the pin from the model doesn't
    // call setMiniWindowKeepsOnTop again.
    const QSignalBlocker quiet(m_pin);
    m_pin->setChecked(m_model.miniWindowKeepsOnTop());
}

void MiniWindowView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui::ThemeColor::surfaceRaised().resolve(environment()));
}

void MiniWindowView::openMainWindow()
{
    // Activates this window first, then runs the model's open action if one is set; with no action
    // set, nothing more happens.
    if (window())
        window()->activateWindow();
    if (m_model.openMainWindowAction())
        m_model.openMainWindowAction()();
}

} // namespace tallyro::app
