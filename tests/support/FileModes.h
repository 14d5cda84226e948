#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace tallyro::fixtures {

// Sets the process's umask for one test and puts the old one back.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_saved(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_saved); }
    ScopedUmask(const ScopedUmask &) = delete;
    ScopedUmask &operator=(const ScopedUmask &) = delete;

private:
    mode_t m_saved;
};

// The permission bits of a path in octal ("0644"), without following a final link, so that
// failures read as modes; "missing" when there is nothing to read.
inline std::string modeOf(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return "missing";
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(status.st_mode & 07777));
    return text;
}

} // namespace tallyro::fixtures
