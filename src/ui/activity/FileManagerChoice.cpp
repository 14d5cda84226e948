#include "ui/activity/FileManagerChoice.h"

#include "ui/foundation/PlatformWords.h"

#include <QFile>
#include <QFileInfo>

namespace tallyro::ui {

namespace {

FileManagerChoice offered(const QString &title, FileManagerChoice::Action action,
                          const QByteArray &path, const QString &note = {})
{
    return {title, true, action, path, note};
}

FileManagerChoice exampleNote(const QString &title, const QString &note)
{
    return {title, false, FileManagerChoice::Action::none, {}, note};
}

} // namespace

FileManagerChoice FileManagerChoice::forFolder(bool isExample,
                                               const std::optional<QByteArray> &path)
{
    if (isExample)
        return exampleNote(inLinuxTerms(tr("Open in Finder")),
                           inLinuxTerms(tr("Example folders aren't on this Mac.")));
    if (!path)
        return {};
    return offered(inLinuxTerms(tr("Open in Finder")), Action::openFolder, *path);
}

FileManagerChoice FileManagerChoice::forFile(bool isExample, const std::optional<QByteArray> &path,
                                             bool isRollUp, const PathFacts &facts)
{
    if (isExample)
        return exampleNote(inLinuxTerms(tr("Reveal in Finder")),
                           inLinuxTerms(tr("Example files aren't on this Mac.")));
    if (!path)
        return {};
    if (facts.exists && isRollUp)
        return offered(inLinuxTerms(tr("Open Folder in Finder")), Action::openFolder, *path);
    if (facts.exists)
        return offered(inLinuxTerms(tr("Reveal in Finder")), Action::reveal, *path);
    if (facts.nearestFolder)
        return offered(inLinuxTerms(tr("Open Nearest Folder in Finder")), Action::openFolder,
                       *facts.nearestFolder);
    return {};
}

FileManagerChoice FileManagerChoice::forDetailSheet(bool isExample,
                                                    const std::optional<QByteArray> &path,
                                                    const PathFacts &facts)
{
    if (isExample)
        return exampleNote({}, inLinuxTerms(tr("Example files aren't on this Mac.")));
    if (!path)
        return {};
    if (facts.exists)
        return offered(inLinuxTerms(tr("Reveal in Finder")), Action::reveal, *path);
    if (!facts.nearestFolder)
        return {};
    const QString folderName = QFileInfo(QFile::decodeName(*facts.nearestFolder)).fileName();
    return offered(inLinuxTerms(tr("Open %1 in Finder")).arg(folderName), Action::openFolder,
                   *facts.nearestFolder, inLinuxTerms(tr("This file is no longer on your Mac.")));
}

} // namespace tallyro::ui
