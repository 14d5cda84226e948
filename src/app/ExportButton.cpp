/*
 * A secondary-styled button that, when clicked, hands the exporter a day or period plan built by
 * the model. It keeps its title and resting state in step with the exporter's writing flag.
 */
#include "app/ExportButton.h"

#include "app/AppModel.h"
#include "app/ExportTexts.h"
#include "app/StatementExporter.h"
#include "ui/foundation/SecondaryActionStyle.h"

namespace tallyro::app {

ExportButton::ExportButton(AppModel &model, bool period, QWidget *parent)
    : StyledButton(std::make_unique<ui::SecondaryActionStyle>(), QString(), parent),
      m_model(model)
{
    setToolTip(ExportTexts::buttonHelp(period));
    // Clicking only sets the plan. The confirmation and the writing happen in whatever reacts to
    // the exporter's plan change.
    connect(this, &QAbstractButton::clicked, this, [this, period] {
        m_model.exporter().setPlan(period ? m_model.makePeriodExportPlan()
                                          : m_model.makeExportPlan());
    });
    connect(&m_model.exporter(), &StatementExporter::isWritingChanged, this,
            &ExportButton::follow);
    // Run once here so the title already matches a write that is under way when the button is
    // built.
    follow();
}

void ExportButton::follow()
{
    const bool writing = m_model.exporter().isWriting();
    setText(ExportTexts::buttonTitle(writing));
    // Resting, it keeps the keyboard of a person who pressed it.
    setResting(writing);
}

} // namespace tallyro::app
