#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

#include <sys/stat.h>

namespace tallyro::fixtures {

// The inode number at the path, following links; 0 when nothing is there.
inline std::uint64_t inodeOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// The device number of the file system at the path, following links; 0 when nothing is there.
inline std::uint64_t deviceOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_dev : 0;
}

// A file of `size` bytes at the path, made or replaced.
inline void writeFile(const QString &path, int size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(QByteArray(size, 'x'));
}

} // namespace tallyro::fixtures
