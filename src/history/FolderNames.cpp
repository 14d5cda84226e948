/*
 * Builds a folder's shared list of names, keeping no list at all for the root.
 */
#include "history/FolderNames.h"

namespace tallyro::history {

FolderNames::FolderNames(std::vector<QString> names)
{
    // An empty list allocates nothing, so every root holds a null pointer and counts as sharing
    // its names with every other root.
    if (!names.empty())
        m_shared = new Shared(std::move(names));
}

FolderNames::FolderNames(std::initializer_list<QString> names)
    : FolderNames(std::vector<QString>(names))
{
}

const std::vector<QString> &FolderNames::names() const
{
    // Stands in for the root's missing list, so callers always get a reference.
    static const std::vector<QString> root;
    return m_shared ? m_shared->names : root;
}

} // namespace tallyro::history
