#pragma once

#include "history/UnreadableFolder.h"
#include "ui/foundation/ThemedWidget.h"

#include <QStringList>

#include <vector>

namespace tallyro::ui {

class StyledButton;

// Under a location whose last check could not read some folders: a disclosure of those
// folders and, when permissions refused them, what to do about it.
class UnreadableSummary final : public ThemedWidget
{
    Q_OBJECT
public:
    static constexpr int shownFolders = 20;

    explicit UnreadableSummary(std::vector<history::UnreadableFolder> folders,
                               QWidget *parent = nullptr);

    // "3 folders couldn't be checked. Your last results are still available."
    static QString title(std::size_t count);
    // The first 20 folders, then "and N more" when there are more.
    static QStringList lines(const std::vector<history::UnreadableFolder> &folders);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    StyledButton *disclosure() const { return m_disclosure; }

private:
    std::vector<history::UnreadableFolder> m_folders;
    StyledButton *m_disclosure;
    QWidget *m_list;
    bool m_expanded = false;
};

} // namespace tallyro::ui
