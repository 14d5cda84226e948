#pragma once

#include "app/ExplorerState.h"
#include "history/FileChange.h"
#include "history/FolderRef.h"
#include "history/LocationScope.h"
#include "ui/activity/ExplorerCache.h"
#include "ui/activity/ExplorerListing.h"
#include "ui/foundation/ThemedWidget.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QMenu;
class QVBoxLayout;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

class FileDetailSheet;
class FileManagerOpener;
class RowButton;

// The changes of one day by folder or as files, filtered, sorted and paged by 50; or, with a
// row limit, a preview of the first rows. Its state lives with the embedding page and is
// reached through a binding, so the page's controls and the explorer edit the same state.
// Each explorer keeps its own one-entry cache of what it lists.
class ChangeExplorer : public ThemedWidget
{
    Q_OBJECT

public:
    struct StateBinding {
        std::function<app::ExplorerState()> get;
        std::function<void(const app::ExplorerState &)> set;
    };

    struct Options {
        // Set for a preview (callers pass 5); below 1 counts as 1.
        std::optional<std::int64_t> rowLimit;
        // Set: opening a folder calls it instead of moving into the folder.
        std::function<void(const history::FolderRef &)> onOpenFolder;
    };

    // What the page shows: `changes` must outlive the explorer (the model's lists do).
    struct Inputs {
        const std::vector<history::FileChange> *changes = nullptr;
        ExplorerDataKey dataKey;
        history::LocationScope scope;
        QString emptyMessage;
    };

    ChangeExplorer(app::AppModel &model, StateBinding state, Options options = {},
                   QWidget *parent = nullptr);

    // Takes new inputs and shows them.
    void setInputs(Inputs inputs);
    // Shows the bound state; rebuilds only when the data key, the state or the history changed.
    void refresh();
    void setFileManager(FileManagerOpener &opener) { m_opener = &opener; }

    void openFolder(const history::FolderRef &folder);
    void selectFolder(const std::optional<history::FolderRef> &folder);
    void setPage(std::int64_t page);
    void showDetails(const history::FileChange &change);

    const ExplorerListing &listing() const { return m_listing; }
    const std::optional<history::FileChange> &detail() const { return m_detail; }
    FileDetailSheet *detailSheet() const;
    const std::vector<RowButton *> &rowButtons() const { return m_rowButtons; }
    // The context menu of a shown row, made as a right click makes it.
    QMenu *menuForRow(std::size_t index);

protected:
    void environmentChanged() override;

private:
    void rebuild();
    QWidget *makeRow(const ExplorerRow &row);
    // The control of the listing that has the focus, by its identifier (for a row, the row's
    // identity); none when the focus is elsewhere.
    std::optional<QString> focusedPlace() const;
    // Gives the focus to that place in the new listing, or, while it is missing, holds it on
    // the list (or the text standing for it) until a later listing has it again.
    void keepFocusAt(const QString &place);
    void writeState(const std::function<void(app::ExplorerState &)> &change);

    app::AppModel &m_model;
    StateBinding m_state;
    Options m_options;
    Inputs m_inputs;
    ExplorerCache m_cache;
    ExplorerListing m_listing;
    std::optional<ExplorerCache::Key> m_shownKey;
    bool m_stale = true;
    std::optional<history::FileChange> m_detail;
    QPointer<FileDetailSheet> m_sheet;
    FileManagerOpener *m_opener;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_body = nullptr;
    std::vector<RowButton *> m_rowButtons;
    QPointer<QWidget> m_focusHolder;
    QString m_heldPlace;
};

} // namespace tallyro::ui
