#pragma once

#include "history/FileIdentity.h"
#include "platform/FileDescriptor.h"

#include <QByteArray>

#include <memory>

namespace tallyro::history {

// The folders above those a walk reads next, shared by all of them, innermost first:
// their identities, so that a folder that is one of its own ancestors (a drive bound below
// itself) is passed over, and an open descriptor every so many bytes of path, so that a
// folder at any depth is opened by a path well below the system's limit (4096 bytes).
class FolderAncestry {
public:
    // A folder keeps its descriptor for the folders inside it once its path from the
    // nearest open folder above reaches this: opened paths stay below this plus one name
    // (255 bytes), and a walk keeps one descriptor open per 2 KiB of the path it reads.
    static constexpr qsizetype descriptorSpan = 2048;

    // The ancestry of the folders inside `folder`, read at relativePath (below the root) with
    // the ancestry `above` (none for the root) and open at `descriptor`, which is
    // duplicated when the folders inside need it.
    static std::shared_ptr<const FolderAncestry>
    inside(std::shared_ptr<const FolderAncestry> above, const FileIdentity &folder,
           const QByteArray &relativePath, int descriptor);

    FolderAncestry(std::shared_ptr<const FolderAncestry> above, const FileIdentity &folder,
                   qsizetype pathLength, int keptDescriptor);
    ~FolderAncestry();
    FolderAncestry(const FolderAncestry &) = delete;
    FolderAncestry &operator=(const FolderAncestry &) = delete;

    bool contains(const FileIdentity &folder) const;

    // The folder to open relativePath, a path below the root of a folder of this
    // ancestry, from: the nearest open one, or root.
    int baseDescriptor(int root) const;
    // relativePath from that folder on.
    QByteArray pathFromBase(const QByteArray &relativePath) const;

private:
    // Where relativePath continues from the base folder.
    qsizetype baseOffset() const;

    std::shared_ptr<const FolderAncestry> m_above;
    const FileIdentity m_folder;
    const platform::FileDescriptor m_descriptor;
    // The nearest folder of the ancestry that keeps a descriptor: this one, one above, or
    // none (the root's descriptor is the reader's).
    const FolderAncestry *const m_base;
    const qsizetype m_pathLength; // of the folder's path below the root
};

} // namespace tallyro::history
