#pragma once

#include "history/LocationRecord.h"
#include "ui/locations/FolderOpener.h"

#include <QCoroTask>
#include <QMenu>

#include <functional>

namespace tallyro::ui {

class LocationAdder;

// The actions of an included location: show its folder, choose a folder again when access
// was lost, stop checking it (the page asks first).
class LocationMenu final : public QMenu
{
    Q_OBJECT
public:
    // The adder, which judges a folder chosen again, must outlive the menu.
    LocationMenu(LocationAdder &adder, const history::LocationRecord &record,
                 std::function<void()> onStop, QWidget *parent = nullptr);

    void setOpener(UrlOpener opener) { m_opener = std::move(opener); }
    QAction *showFolderAction() const { return m_showFolder; }
    // Absent unless the folder needs access again.
    QAction *chooseAgainAction() const { return m_chooseAgain; }
    QAction *stopAction() const { return m_stop; }

    // "Choose Folder Again…": ends when the folder has been taken or the adder's notice
    // tells why not.
    QCoro::Task<> chooseFolderAgain();

private:
    LocationAdder &m_adder;
    history::LocationRecord m_record;
    UrlOpener m_opener = desktopOpener();
    QAction *m_showFolder;
    QAction *m_chooseAgain = nullptr;
    QAction *m_stop;
};

} // namespace tallyro::ui
