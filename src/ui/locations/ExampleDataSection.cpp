/*
 * Builds a section with a title, a sentence of explanation and one button; clicking the button
 * calls enterExample on the model. The section keeps no state of its own.
 */
#include "ui/locations/ExampleDataSection.h"

#include "app/AppModel.h"
#include "ui/foundation/SecondaryActionStyle.h"
#include "ui/foundation/SectionTitle.h"
#include "ui/foundation/StyledButton.h"
#include "ui/locations/TextViews.h"

#include <QVBoxLayout>

namespace tallyro::ui {

ExampleDataSection::ExampleDataSection(app::AppModel &model, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new SectionTitle(tr("Take a look around")));
    column->addWidget(wrappedText(
        tr("Explore every screen with example history. Your files won't be scanned."),
        TLText::body, ThemeColor::inkSecondary()));
    auto *explore = new StyledButton(std::make_unique<SecondaryActionStyle>(),
                                     tr("Explore Example Data"));
    explore->setObjectName(QStringLiteral("explore-example-data"));
    explore->setAccessibleName(tr("Explore Example Data"));
    // Aligned left, so the button keeps its natural width instead of stretching across the column.
    column->addWidget(explore, 0, Qt::AlignLeft);
    // The model is captured by reference, so it must outlive this section; otherwise a later click
    // reaches a destroyed model.
    connect(explore, &QAbstractButton::clicked, this, [&model] { model.enterExample(); });
}

} // namespace tallyro::ui
