/*
 * Builds and alters a tree of sparse files for the check benchmarks. filePath maps an index to one
 * path per layout, so changeOnePercent must get the same layout and count that generate used, or
 * it will not find the files generate made. remove walks the tree depth first, deleting files
 * before their folders.
 */
#include "BenchTree.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

namespace bench_tree {
namespace {

constexpr std::int64_t filesPerFolder = 100;

// In the spread layout, index 123456 gives /d012/d34/f56.dat, from index/10000, index/100 mod 100
// and index mod 100.
QByteArray filePath(const QByteArray &root, std::int64_t index, Layout layout)
{
    char relative[64];
    if (layout == Layout::oneFolder)
        std::snprintf(relative, sizeof relative, "/f%07lld.dat", static_cast<long long>(index));
    else
        std::snprintf(relative, sizeof relative, "/d%03lld/d%02lld/f%02lld.dat",
                      static_cast<long long>(index / (filesPerFolder * filesPerFolder)),
                      static_cast<long long>(index / filesPerFolder % filesPerFolder),
                      static_cast<long long>(index % filesPerFolder));
    return root + relative;
}

void setSize(const QByteArray &path, std::int64_t size)
{
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT, 0644);
    if (descriptor < 0 || ::ftruncate(descriptor, size) != 0) {
        std::perror(path.constData());
        std::exit(1);
    }
    ::close(descriptor);
}

std::int64_t sizeOf(std::int64_t index)
{
    // Sizes stay between 1 and 100000 bytes: index 13 gives 13*7919 mod 100000 + 1 = 2948.
    return (index * 7919) % 100000 + 1;
}

} // namespace

void generate(const QByteArray &root, std::int64_t files, Layout layout)
{
    for (std::int64_t index = 0; index < files; ++index) {
        // Folders hold 100 files, so making the folder at each hundredth index covers every file.
        if (index % filesPerFolder == 0) {
            const QByteArray path = filePath(root, index, layout);
            QDir().mkpath(QFile::decodeName(path.left(path.lastIndexOf('/'))));
        }
        setSize(filePath(root, index, layout), sizeOf(index));
    }
}

void changeOnePercent(const QByteArray &root, std::int64_t files, Layout layout)
{
    for (std::int64_t index = 0; index < files; index += 100) {
        const QByteArray path = filePath(root, index, layout);
        // The touched indexes cycle through the four cases: 0 grows, 100 shrinks, 200 is removed,
        // and 300 gains a sibling ending in .new.
        switch (index / 100 % 4) {
        case 0:
            setSize(path, sizeOf(index) + 1000);
            break;
        case 1:
            setSize(path, sizeOf(index) / 2);
            break;
        case 2:
            ::unlink(path.constData());
            break;
        default:
            setSize(path + ".new", 4096);
            break;
        }
    }
}

void remove(const QByteArray &root)
{
    ::nftw(
        root.constData(),
        [](const char *path, const struct stat *, int, struct FTW *) { return ::remove(path); },
        64, FTW_DEPTH | FTW_PHYS);
}

} // namespace bench_tree
