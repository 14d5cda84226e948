/*
 * Shows the folders a location's last check could not read, behind a disclosure button whose label
 * counts them. Clicking the button flips m_expanded through setExpanded, which shows or hides the
 * list and rewrites the label. Access guidance is appended when any folder was refused for
 * permission.
 */
#include "ui/locations/UnreadableSummary.h"

#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/RowButtonStyle.h"
#include "ui/foundation/StyledButton.h"
#include "ui/locations/AccessGuidance.h"
#include "ui/frame/OneLineText.h"
#include "ui/locations/TextViews.h"

#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>

namespace tallyro::ui {

UnreadableSummary::UnreadableSummary(std::vector<history::UnreadableFolder> folders,
                                     QWidget *parent)
    : ThemedWidget(parent), m_folders(std::move(folders)),
      m_disclosure(new StyledButton(std::make_unique<RowButtonStyle>(), {})), m_list(new QWidget)
{
    setObjectName(QStringLiteral("unreadableSummary"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(48, 0, 0, 12);
    column->setSpacing(8);
    m_disclosure->setObjectName(QStringLiteral("unreadableDisclosure"));
    m_disclosure->setFocusPolicy(Qt::StrongFocus);
    // The caption starts empty; setExpanded fills it in, so it must run before the widget is
    // shown.
    m_disclosure->setContent(lineText({}, TLText::caption, ThemeColor::attention()));
    connect(m_disclosure, &QAbstractButton::clicked, this, [this] { setExpanded(!m_expanded); });
    column->addWidget(m_disclosure, 0, Qt::AlignLeft);
    auto *list = new QVBoxLayout(m_list);
    list->setContentsMargins(0, 4, 0, 4);
    list->setSpacing(4);
    for (const QString &line : lines(m_folders)) {
        auto *text = new OneLineText(line, TLText::caption, nullptr, Qt::ElideMiddle);
        text->setColor(ThemeColor::inkSecondary());
        list->addWidget(text);
    }
    column->addWidget(m_list);
    const bool refused = std::ranges::any_of(
        m_folders, [](const history::UnreadableFolder &folder) { return folder.isPermission; });
    if (refused)
        column->addWidget(new AccessGuidance);
    // Starts collapsed, and gives the disclosure its first label.
    setExpanded(false);
}

QString UnreadableSummary::title(std::size_t count)
{
    if (count == 1)
        return tr("1 folder couldn't be checked. Your last results are still available.");
    // The count is formatted for the current locale, so a count of 1234 gets the locale's digit
    // grouping.
    return tr("%1 folders couldn't be checked. Your last results are still available.")
        .arg(QLocale().toString(qulonglong(count)));
}

QStringList UnreadableSummary::lines(const std::vector<history::UnreadableFolder> &folders)
{
    QStringList shown;
    // At most shownFolders paths are listed: 25 folders give 20 paths followed by "and 5 more".
    const std::size_t listed = std::min<std::size_t>(folders.size(), shownFolders);
    for (std::size_t index = 0; index < listed; ++index)
        shown << isolatedPath(QString::fromUtf8(folders[index].relativePath));
    if (folders.size() > listed)
        shown << tr("and %1 more").arg(folders.size() - listed);
    return shown;
}

void UnreadableSummary::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_list->setVisible(expanded);
    const QString marker = expanded ? QStringLiteral("\u25BE ") : QStringLiteral("\u25B8 ");
    const QString label = title(m_folders.size());
    // Only the visible text carries the triangle marker; the accessible name below gets the plain
    // title. If the button has no StyledText child, only the accessible name changes.
    if (auto *text = m_disclosure->findChild<StyledText *>())
        text->setText(marker + label);
    m_disclosure->setAccessibleName(label);
    // The label's length changes with the marker and count, so the button's size hint must be
    // recomputed.
    m_disclosure->updateGeometry();
}

} // namespace tallyro::ui
