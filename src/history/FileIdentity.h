#pragma once

#include <QByteArray>
#include <QHashFunctions>

#include <cstdint>
#include <optional>

namespace tallyro::history {

// Which file a path names: its device and inode numbers.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const FileIdentity &) const = default;
};

inline size_t qHash(const FileIdentity &identity, size_t seed = 0)
{
    return qHashMulti(seed, identity.device, identity.inode);
}

// The identity of the file at the path, following a final symbolic link; absent when
// it cannot be read.
std::optional<FileIdentity> fileIdentity(const QByteArray &path);

} // namespace tallyro::history
