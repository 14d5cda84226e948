/*
 * A primary button that starts the model's checks. It follows the model's checking and records
 * signals to keep its text, accessible name, resting state and enabled state up to date.
 */
#include "ui/overview/CheckNowButton.h"

#include "app/AppModel.h"
#include "ui/foundation/PrimaryActionStyle.h"

#include <QKeySequence>
#include <QPointer>

namespace tallyro::ui {

namespace {

// The run goes on without the button: it neither waits for it nor cancels it.
QCoro::Task<> check(QPointer<app::AppModel> model)
{
    // The QPointer is null once the model is destroyed, and then no run starts.
    if (!model)
        co_return;
    QCoro::Task<> running = model->runChecks();
    co_await running;
}

} // namespace

CheckNowButton::CheckNowButton(app::AppModel &model, QWidget *parent)
    : StyledButton(std::make_unique<PrimaryActionStyle>(), QString(), parent), m_model(model)
{
    setObjectName(u"checkNow"_qs);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(tr("Check your included locations now (%1)")
                   .arg(QKeySequence(Qt::CTRL | Qt::Key_R)
                            .toString(QKeySequence::NativeText)));
    // The task's result is not kept; check runs on by itself.
    connect(this, &QAbstractButton::clicked, this, [this] { check(&m_model); });
    connect(&m_model, &app::AppModel::checkingChanged, this, &CheckNowButton::follow);
    connect(&m_model, &app::AppModel::recordsChanged, this, &CheckNowButton::follow);
    follow();
}

QString CheckNowButton::label(const app::AppModel &model)
{
    return model.checking() ? tr("Checking…") : tr("Check Now");
}

bool CheckNowButton::isAvailable(const app::AppModel &model)
{
    return !model.checking() && !model.activeRecords().empty();
}

void CheckNowButton::follow()
{
    setText(label(m_model));
    setAccessibleName(text());
    // Resting, it keeps the keyboard of a person who pressed it.
    setResting(m_model.checking().has_value());
    // While resting, the enabled state is left as it was.
    if (!isResting())
        setEnabled(isAvailable(m_model));
    // The two labels differ in width, so the layout is asked to measure the button again.
    updateGeometry();
}

} // namespace tallyro::ui
