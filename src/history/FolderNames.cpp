#include "history/FolderNames.h"

#include <algorithm>

namespace tallyro::history {

namespace {

// The stored text where decoding it as UTF-8 lost something, else null. Decoding loses only
// what it replaces, so names without a replacement character need no second look.
QByteArray bytesNamesCannotHold(const std::vector<QString> &names, QByteArrayView stored)
{
    const bool replaced = std::ranges::any_of(names, [](const QString &name) {
        return name.contains(QChar::ReplacementCharacter);
    });
    if (!replaced || QString::fromUtf8(stored).toUtf8() == stored)
        return {};
    return stored.toByteArray();
}

} // namespace

FolderNames::FolderNames(std::vector<QString> names) : FolderNames(std::move(names), {})
{
}

FolderNames::FolderNames(std::initializer_list<QString> names)
    : FolderNames(std::vector<QString>(names))
{
}

FolderNames::FolderNames(std::vector<QString> names, QByteArrayView stored)
{
    QByteArray storedBytes = bytesNamesCannotHold(names, stored);
    if (!names.empty() || !storedBytes.isNull())
        m_shared = new Shared(std::move(names), std::move(storedBytes));
}

const std::vector<QString> &FolderNames::names() const
{
    static const std::vector<QString> root;
    return m_shared ? m_shared->names : root;
}

QByteArray FolderNames::storedBytes() const
{
    return m_shared ? m_shared->storedBytes : QByteArray();
}

} // namespace tallyro::history
