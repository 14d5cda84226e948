#pragma once

#include "history/FileChange.h"
#include "history/HistorySnapshot.h"
#include "ui/activity/FileManagerChoice.h"
#include "ui/foundation/Themed.h"

#include <QDialog>

class QVBoxLayout;

namespace tallyro::ui {

class FileManagerOpener;
class StyledButton;

// Everything the history knows about one change, with a way to the file (or the nearest
// folder that still exists) in the file manager. Done (Return) and Escape close it.
class FileDetailSheet : public Themed<QDialog>
{
    Q_OBJECT

public:
    static constexpr int width = 520;

    FileDetailSheet(const history::HistorySnapshot &history, const history::FileChange &change,
                    FileManagerOpener &opener, QWidget *parent = nullptr);

    // Set once the file system has answered (at once without a path to test).
    const std::optional<FileManagerChoice> &fileManagerChoice() const { return m_choice; }
    StyledButton *doneButton() const { return m_done; }

signals:
    void fileManagerChoiceReady();

protected:
    void paintEvent(QPaintEvent *event) override;
    // Return is the Done button's, as a window's default action.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showChoice(const FileManagerChoice &choice);
    // Sized to its contents and centred over the window it belongs to.
    void fitOverWindow();

    FileManagerOpener &m_opener;
    std::optional<FileManagerChoice> m_choice;
    QVBoxLayout *m_actionColumn = nullptr;
    StyledButton *m_done = nullptr;
};

} // namespace tallyro::ui
