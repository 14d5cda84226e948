#include "ui/locations/LocationMenu.h"

#include "app/AppModel.h"
#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"
#include "ui/locations/FolderChooser.h"

#include <QPointer>

namespace tallyro::ui {

namespace {

QCoro::Task<> restore(QPointer<app::AppModel> model, history::LocationID id, QString folder)
{
    if (!model)
        co_return;
    try {
        QCoro::Task<bool> restoring = model->restoreAccess(std::move(id), std::move(folder));
        co_await restoring;
    } catch (...) {
        // The location keeps needing access and the item stays; nothing is shown.
    }
}

} // namespace

LocationMenu::LocationMenu(app::AppModel &model, FolderChooser &chooser,
                           const history::LocationRecord &record, std::function<void()> onStop,
                           QWidget *parent)
    : QMenu(parent), m_model(model), m_chooser(chooser), m_record(record)
{
    setObjectName(QStringLiteral("locationMenu"));
    m_showFolder = addAction(tr("Show in File Manager"), this,
                             [this] { openFolder(m_record.path, m_opener); });
    m_showFolder->setEnabled(record.status != history::LocationStatus::disconnected);
    if (record.status == history::LocationStatus::needsAccess
        && record.kind == history::LocationKind::folder)
        m_chooseAgain = addAction(tr("Choose Folder Again\u2026"), this,
                                  [this] { chooseFolderAgain(); });
    addSeparator();
    m_stop = addAction(tr("Stop Checking\u2026"), this, std::move(onStop));
}

QCoro::Task<> LocationMenu::chooseFolderAgain()
{
    const QString message = tr("Choose \u201C%1\u201D again so Tallyro can keep checking it.")
                                .arg(isolatedName(oneLineName(m_record.name)));
    const std::optional<QString> folder =
        m_chooser.chooseDirectory(parentWidget(), tr("Choose"), message);
    if (!folder)
        return []() -> QCoro::Task<> { co_return; }();
    return restore(&m_model, m_record.id, *folder);
}

} // namespace tallyro::ui
