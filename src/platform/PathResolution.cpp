#include "platform/PathResolution.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace tallyro::platform {

namespace {

// As many as the kernel follows in one path before it gives up (ELOOP).
constexpr int maximumLinks = 40;

QByteArray joined(const QByteArray &folder, const QByteArray &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The components in reverse order, to be taken from the back.
std::vector<QByteArray> reversedComponents(const QByteArray &path)
{
    std::vector<QByteArray> components;
    for (const QByteArray &component : path.split('/'))
        components.push_back(component);
    std::ranges::reverse(components);
    return components;
}

QByteArray linkTarget(const QByteArray &path, qint64 size)
{
    QByteArray target(std::max<qint64>(size, 256) + 1, Qt::Uninitialized);
    const ssize_t length = ::readlink(path.constData(), target.data(), target.size());
    if (length < 0 || length >= target.size())
        return {};
    target.truncate(length);
    return target;
}

} // namespace

PathResolution::PathResolution(const QString &path)
    : m_rest(reversedComponents(QFile::encodeName(path)))
{
    skipNamelessSteps();
}

QByteArray PathResolution::nextPath() const
{
    return m_rest.empty() ? m_resolved : joined(m_resolved, m_rest.back());
}

void PathResolution::advance()
{
    const QByteArray path = nextPath();
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0) {
        m_missing = true;
        return;
    }
    if (S_ISLNK(status.st_mode)) {
        const QByteArray target = linkTarget(path, status.st_size);
        if (target.isEmpty() || ++m_linksFollowed > maximumLinks) {
            m_missing = true;
            return;
        }
        if (m_rest.empty()) {
            // The folder resolved so far has become a link since it was looked up: it is
            // followed from its parent, as the kernel would now.
            toParent();
        } else {
            m_rest.pop_back();
        }
        if (target.startsWith('/')) {
            m_resolved = "/";
            m_found = false;
        }
        const std::vector<QByteArray> followed = reversedComponents(target);
        m_rest.insert(m_rest.end(), followed.begin(), followed.end());
    } else {
        if (!m_rest.empty()) {
            m_resolved = path;
            m_rest.pop_back();
        }
        m_found = true;
        m_device = status.st_dev;
        m_inode = status.st_ino;
    }
    skipNamelessSteps();
}

RealPath PathResolution::result() const
{
    if (!m_missing)
        return {QFile::decodeName(m_resolved), true, m_device, m_inode};
    QByteArray path = m_resolved;
    for (auto component = m_rest.rbegin(); component != m_rest.rend(); ++component)
        path = joined(path, *component);
    return {QDir::cleanPath(QFile::decodeName(path)), false, 0, 0};
}

void PathResolution::toParent()
{
    m_resolved.truncate(std::max<qsizetype>(m_resolved.lastIndexOf('/'), 1));
    m_found = false;
}

void PathResolution::skipNamelessSteps()
{
    while (!m_rest.empty()) {
        const QByteArray next = m_rest.back();
        if (next == "..") {
            // The folder resolved so far has no links: its parent is its path's parent.
            toParent();
        } else if (!next.isEmpty() && next != ".") {
            return;
        }
        m_rest.pop_back();
    }
}

} // namespace tallyro::platform
