/*
 * Decides which file-manager item a folder menu, a file menu or a detail sheet offers. Each
 * builder checks its inputs in the same order: example data gets a disabled item with a note, a
 * missing path gives the empty choice that isOffered rejects, and otherwise the probed facts pick
 * reveal or open-folder. perform later carries out the chosen action with the chosen path.
 */
#include "ui/activity/FileManagerChoice.h"

#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"

namespace tallyro::ui {

namespace {

// Enabled, with the given action and path; the title must be non-empty for isOffered to hold.
FileManagerChoice offered(const QString &title, FileManagerChoice::Action action,
                          const QByteArray &path, const QString &note = {})
{
    return {title, true, action, path, note};
}

// Disabled, with no action and no path; only the note says why. forDetailSheet passes an empty
// title, so its example choice reports not offered while still carrying the note.
FileManagerChoice exampleNote(const QString &title, const QString &note)
{
    return {title, false, FileManagerChoice::Action::none, {}, note};
}

} // namespace

FileManagerChoice FileManagerChoice::forFolder(bool isExample,
                                               const std::optional<QByteArray> &path)
{
    if (isExample)
        return exampleNote(tr("Open in File Manager"),
                           tr("Example folders aren't on this computer."));
    if (!path)
        return {};
    return offered(tr("Open in File Manager"), Action::openFolder, *path);
}

FileManagerChoice FileManagerChoice::forFile(bool isExample, const std::optional<QByteArray> &path,
                                             bool isRollUp, const PathFacts &facts)
{
    if (isExample)
        return exampleNote(tr("Reveal in File Manager"),
                           tr("Example files aren't on this computer."));
    if (!path)
        return {};
    // With isRollUp the path is opened as a folder instead of revealing a single item in it.
    if (facts.exists && isRollUp)
        return offered(tr("Open Folder in File Manager"), Action::openFolder, *path);
    if (facts.exists)
        return offered(tr("Reveal in File Manager"), Action::reveal, *path);
    // The file itself is gone, so the nearest existing folder's path is opened, not the file's
    // path.
    if (facts.nearestFolder)
        return offered(tr("Open Nearest Folder in File Manager"), Action::openFolder,
                       *facts.nearestFolder);
    // Neither the file nor any of its folders was found, so nothing is offered.
    return {};
}

FileManagerChoice FileManagerChoice::forDetailSheet(bool isExample,
                                                    const std::optional<QByteArray> &path,
                                                    const PathFacts &facts)
{
    if (isExample)
        return exampleNote({}, tr("Example files aren't on this computer."));
    if (!path)
        return {};
    if (facts.exists)
        return offered(tr("Reveal in File Manager"), Action::reveal, *path);
    if (!facts.nearestFolder)
        return {};
    const QByteArray &folder = *facts.nearestFolder;
    // The title names the folder by its last component: for "/Users/me/Projects" the slice after
    // the last slash is "Projects"; with no slash, lastIndexOf gives -1 and the whole path is
    // used.
    const QString folderName = oneLineName(
        history::FileName::fromBytes(QByteArrayView(folder).sliced(folder.lastIndexOf('/') + 1)));
    return offered(tr("Open %1 in File Manager").arg(isolatedName(folderName)), Action::openFolder,
                   *facts.nearestFolder, tr("This file is no longer on your computer."));
}

} // namespace tallyro::ui
