#pragma once

#include <QByteArray>

#include <cstdint>

// A generated tree of files, as the check benchmarks walk it. Files are sparse: the walk
// reads metadata only, so their sizes cost no disk.
namespace bench_tree {

enum class Layout {
    spread,    // folders of 100 files, two levels deep
    oneFolder, // every file directly in the root, as in a cache or a mail folder
};

// Writes files 0 to files - 1 below root, making their folders.
void generate(const QByteArray &root, std::int64_t files, Layout layout = Layout::spread);

// One file in a hundred: a quarter grown, a quarter shrunk, a quarter removed, and as
// many new files added.
void changeOnePercent(const QByteArray &root, std::int64_t files,
                      Layout layout = Layout::spread);

// Removes the tree and everything in it.
void remove(const QByteArray &root);

} // namespace bench_tree
