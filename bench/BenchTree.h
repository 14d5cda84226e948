#pragma once

#include <QByteArray>

#include <cstdint>

// A generated tree of files in folders of 100, as the check benchmarks walk it. Files are
// sparse: the walk reads metadata only, so their sizes cost no disk.
namespace bench_tree {

// Writes files 0 to files - 1 below root, making their folders.
void generate(const QByteArray &root, std::int64_t files);

// One file in a hundred: a quarter grown, a quarter shrunk, a quarter removed, and as
// many new files added.
void changeOnePercent(const QByteArray &root, std::int64_t files);

// Removes the tree and everything in it.
void remove(const QByteArray &root);

} // namespace bench_tree
