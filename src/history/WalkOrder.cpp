#include "history/WalkOrder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tallyro::history {
namespace {

bool comesBefore(const FolderEntry &first, const FolderEntry &second)
{
    const auto common = static_cast<std::size_t>(std::min(first.name.size(), second.name.size()));
    if (const int order = std::memcmp(first.name.constData(), second.name.constData(), common);
        order != 0)
        return order < 0;
    // The byte after the common part: the name's own, a folder's "/", or none.
    const auto next = [common](const FolderEntry &entry) {
        if (static_cast<std::size_t>(entry.name.size()) > common)
            return static_cast<int>(static_cast<unsigned char>(entry.name[common]));
        return entry.kind == FolderEntry::Kind::folder ? int{'/'} : -1;
    };
    return next(first) < next(second);
}

// The first eight bytes of the name and a folder's "/", big-endian, zeros past their end:
// no name holds a zero byte, so keys that differ are in the entries' order.
std::uint64_t leadingBytes(const FolderEntry &entry)
{
    const qsizetype size = entry.name.size();
    std::uint64_t key = 0;
    for (qsizetype index = 0; index < 8; ++index) {
        unsigned char byte = 0;
        if (index < size)
            byte = static_cast<unsigned char>(entry.name[index]);
        else if (index == size && entry.kind == FolderEntry::Kind::folder)
            byte = '/';
        key = key << 8 | byte;
    }
    return key;
}

} // namespace

// Positions are sorted by their leading bytes, so the names are read only where those tie,
// and then each entry is moved once: on a folder of a million entries several times
// faster than sorting the entries themselves.
void sortInWalkOrder(std::vector<FolderEntry> &entries)
{
    struct Position {
        std::uint64_t leadingBytes;
        std::size_t index;
    };
    std::vector<Position> order;
    order.reserve(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index)
        order.push_back({leadingBytes(entries[index]), index});
    std::sort(order.begin(), order.end(), [&](const Position &first, const Position &second) {
        if (first.leadingBytes != second.leadingBytes)
            return first.leadingBytes < second.leadingBytes;
        return comesBefore(entries[first.index], entries[second.index]);
    });
    // Each cycle of the permutation in turn: the entry at its start is held while the
    // others move up into the places they belong.
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start].index == start)
            continue;
        FolderEntry held = std::move(entries[start]);
        std::size_t place = start;
        while (order[place].index != start) {
            const std::size_t from = order[place].index;
            entries[place] = std::move(entries[from]);
            order[place].index = place;
            place = from;
        }
        entries[place] = std::move(held);
        order[place].index = place;
    }
}

} // namespace tallyro::history
