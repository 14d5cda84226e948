#include "history/FolderAncestry.h"

#include <fcntl.h>

namespace tallyro::history {

std::shared_ptr<const FolderAncestry>
FolderAncestry::inside(std::shared_ptr<const FolderAncestry> above, const FileIdentity &folder,
                       const QByteArray &relativePath, int descriptor)
{
    const qsizetype pathFromBase = relativePath.size() - (above ? above->baseOffset() : 0);
    const bool keepsDescriptor = pathFromBase >= descriptorSpan;
    // Without a copy of the descriptor (out of descriptors), the folders inside are opened
    // from further up, where a path too long for the system leaves them unreadable.
    const int kept = keepsDescriptor ? ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0) : -1;
    return std::make_shared<FolderAncestry>(std::move(above), folder, relativePath.size(),
                                            kept);
}

FolderAncestry::FolderAncestry(std::shared_ptr<const FolderAncestry> above,
                               const FileIdentity &folder, qsizetype pathLength,
                               int keptDescriptor)
    : m_above(std::move(above)),
      m_folder(folder),
      m_descriptor(keptDescriptor),
      m_base(keptDescriptor >= 0 ? this : m_above ? m_above->m_base : nullptr),
      m_pathLength(pathLength)
{
}

// A long ancestry let go at once would otherwise be freed by one nested call per folder,
// which a deep enough tree turns into a stack overflow.
FolderAncestry::~FolderAncestry()
{
    std::shared_ptr<const FolderAncestry> above = std::move(m_above);
    while (above && above.use_count() == 1) // the last holder: nobody else can copy it
        above = std::move(const_cast<FolderAncestry &>(*above).m_above);
}

bool FolderAncestry::contains(const FileIdentity &folder) const
{
    for (const FolderAncestry *ancestor = this; ancestor; ancestor = ancestor->m_above.get()) {
        if (ancestor->m_folder == folder)
            return true;
    }
    return false;
}

int FolderAncestry::baseDescriptor(int root) const
{
    return m_base ? m_base->m_descriptor.get() : root;
}

QByteArray FolderAncestry::pathFromBase(const QByteArray &relativePath) const
{
    return relativePath.mid(baseOffset());
}

qsizetype FolderAncestry::baseOffset() const
{
    return m_base ? m_base->m_pathLength + 1 : 0;
}

} // namespace tallyro::history
