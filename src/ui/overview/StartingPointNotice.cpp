/*
 * Shows a one-line notice beside a diamond dot telling the user whether the first check has set a
 * starting point yet, and keeps its wording in step with the app model's history. The constructor
 * builds the text from the current history, then rewrites it on each historyChanged signal through
 * the static text function, which picks one of two sentences by isReady. paintEvent only fills the
 * background and draws a one-pixel frame; the layout places the children on top.
 */
#include "ui/overview/StartingPointNotice.h"

#include "app/AppModel.h"
#include "ui/foundation/DiamondDot.h"
#include "ui/foundation/StyledText.h"

#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>

namespace tallyro::ui {

StartingPointNotice::StartingPointNotice(app::AppModel &model, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group),
      m_model(model),
      m_text(new StyledText(text(model.history()), TLText::body))
{
    setObjectName(u"startingPointNotice"_qs);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    row->addWidget(new DiamondDot(ThemeColor::reductionFill(), 6));
    row->addWidget(m_text);
    row->addStretch();
    // The connection's context is this widget, so the lambda is disconnected when the widget goes;
    // m_model is held by reference and must outlive it.
    connect(&m_model, &app::AppModel::historyChanged, this,
            [this] { m_text->setText(text(m_model.history())); });
}

bool StartingPointNotice::isReady(const history::HistorySnapshot &history)
{
    // Any location awaiting its first check that already has a tracking start makes the notice
    // ready; an empty list gives false and keeps the checking sentence.
    const std::vector<history::TrackedLocation> current = history.locationsAwaitingFirstCheck();
    return std::any_of(current.begin(), current.end(),
                       [](const auto &location) { return location.trackingStart.has_value(); });
}

QString StartingPointNotice::text(const history::HistorySnapshot &history)
{
    if (isReady(history))
        return tr("Your starting point is ready. Future checks will show what changes.");
    return tr("Checking your files… The first check sets a starting point.");
}

const QString &StartingPointNotice::shownText() const
{
    return m_text->text();
}

void StartingPointNotice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColor::surfaceRaised().resolve(environment()));
    painter.setPen(QPen(ThemeColor::rule().resolve(environment()), 1));
    // The half-pixel inset puts the one-pixel pen on pixel centres, so the frame stays crisp and
    // inside the widget.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace tallyro::ui
