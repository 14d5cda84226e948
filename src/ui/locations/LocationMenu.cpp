#include "ui/locations/LocationMenu.h"

#include "ui/locations/LocationAdder.h"

namespace tallyro::ui {

LocationMenu::LocationMenu(LocationAdder &adder, const history::LocationRecord &record,
                           std::function<void()> onStop, QWidget *parent)
    : QMenu(parent), m_adder(adder), m_record(record)
{
    setObjectName(QStringLiteral("locationMenu"));
    m_showFolder = addAction(tr("Show in File Manager"), this,
                             [this] { openFolder(m_record.path, m_opener); });
    m_showFolder->setEnabled(record.status != history::LocationStatus::disconnected);
    if (record.status == history::LocationStatus::needsAccess
        && record.kind == history::LocationKind::folder) {
        m_chooseAgain = addAction(tr("Choose Folder Again\u2026"));
        // Once the menu has done with the key or click: the page may rebuild its rows, this
        // menu with them, while the chooser shows.
        connect(
            m_chooseAgain, &QAction::triggered, &adder,
            [&adder, record] { adder.chooseFolderAgainTask(record); }, Qt::QueuedConnection);
    }
    addSeparator();
    m_stop = addAction(tr("Stop Checking\u2026"), this, std::move(onStop));
}

QCoro::Task<> LocationMenu::chooseFolderAgain()
{
    return m_adder.chooseFolderAgainTask(m_record);
}

} // namespace tallyro::ui
