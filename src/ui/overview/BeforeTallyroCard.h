#pragma once

#include "history/EstimateSummary.h"
#include "history/FolderSummary.h"
#include "history/HistorySnapshot.h"
#include "ui/foundation/ThemedWidget.h"
#include "ui/overview/WidgetSlot.h"

#include <QDir>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

// The time before tracking began in the current scope: what the file dates suggest arrived
// then, its largest week and folder, and the way to that period in the storage history.
// Hidden while the scope has no estimated history.
class BeforeTallyroCard : public ThemedWidget
{
    Q_OBJECT

public:
    struct Texts {
        QString amount;
        QString period;
        std::optional<QString> largestWeek;
        std::optional<QString> largestFolder;
    };

    explicit BeforeTallyroCard(app::AppModel &model, QWidget *parent = nullptr);

    static Texts texts(const history::EstimateSummary &summary,
                       const history::HistorySnapshot &history,
                       const std::vector<history::FolderSummary> &estimateFolders,
                       const QString &home = QDir::homePath());
    static QString caveat();
    const std::optional<history::EstimateSummary> &summary() const { return m_summary; }
    // Selects the last estimated day and opens the storage history on it.
    void showInStorageHistory();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    QWidget *makeContent(const history::EstimateSummary &summary);

    app::AppModel &m_model;
    std::optional<history::EstimateSummary> m_summary;
    QVBoxLayout *m_layout;
    WidgetSlot m_content;
};

} // namespace tallyro::ui
