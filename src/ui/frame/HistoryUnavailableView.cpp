/*
 * Builds the screen shown when the history cannot be opened: a width-capped column with the brand,
 * a title, the error message, a reassurance and two buttons. The column sits in a horizontal
 * layout that lets it take the window width up to its cap. The buttons only forward: one opens the
 * data directory in the file manager, the other asks the model to enter example history.
 */
#include "ui/frame/HistoryUnavailableView.h"

#include "app/AppModel.h"
#include "platform/FileManager.h"
#include "ui/foundation/BrandLockup.h"
#include "ui/foundation/LinkActionStyle.h"
#include "ui/foundation/SecondaryActionStyle.h"
#include "ui/foundation/SectionTitle.h"
#include "ui/foundation/StyledButton.h"
#include "ui/frame/ParagraphText.h"
#include "ui/frame/WrappedText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallyro::ui {

HistoryUnavailableView::HistoryUnavailableView(app::AppModel &model, const QString &message,
                                               QWidget *parent)
    : ThemedWidget(parent)
{
    setObjectName(QStringLiteral("historyUnavailable"));
    auto *column = new QWidget(this);
    // Caps the reading width so lines stay short on wide windows.
    column->setMaximumWidth(maximumColumnWidth);
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(padding, padding, padding, padding);
    stack->setSpacing(16);
    stack->addWidget(new BrandLockup(column), 0, Qt::AlignLeft);
    stack->addWidget(new SectionTitle(tr("Your storage history couldn't be opened"), column),
                     0, Qt::AlignLeft);
    // The message often holds a long path without spaces; it wraps inside it, never cut.
    auto *reason = new WrappedText(message, TLText::body, ThemeColor::inkSecondary(),
                                   WrappedLines::unlimited, column);
    reason->setObjectName(QStringLiteral("unavailableMessage"));
    stack->addWidget(reason);
    stack->addWidget(new ParagraphText(
        tr("Nothing was changed or deleted. Your history is still in its folder."),
        TLText::body, ThemeColor::inkSecondary(), column));

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto *showFolder = new StyledButton(std::make_unique<SecondaryActionStyle>(),
                                        tr("Show History Folder"), column);
    showFolder->setObjectName(QStringLiteral("showHistoryFolder"));
    auto *explore = new StyledButton(std::make_unique<LinkActionStyle>(),
                                     tr("Explore example history"), column);
    explore->setObjectName(QStringLiteral("exploreExample"));
    buttons->addWidget(showFolder, 0, Qt::AlignVCenter);
    buttons->addWidget(explore, 0, Qt::AlignVCenter);
    // The stretch keeps both buttons at their natural size on the left.
    buttons->addStretch(1);
    stack->addLayout(buttons);
    // The trailing stretch keeps the content at the top of the column when the window is tall.
    stack->addStretch(1);

    auto *centred = new QHBoxLayout(this);
    centred->setContentsMargins(0, 0, 0, 0);
    // The column gets the stretch; the two spacers take only what is left once it reaches its
    // maximum width.
    centred->addStretch(0);
    centred->addWidget(column, 1);
    centred->addStretch(0);

    // The path is copied into the lambda when the view is built, so the button opens the folder
    // set at that time.
    const QString folder = model.options().dataDirectory;
    connect(showFolder, &QAbstractButton::clicked, this,
            [folder] { platform::showInFileManager(folder); });
    // Entering the example changes the mode, and MainWindowBody replaces this view in response.
    connect(explore, &QAbstractButton::clicked, &model, &app::AppModel::enterExample);
}

} // namespace tallyro::ui
