// Writes the application's icon into an icon-theme tree at build time:
//   tallyro-icon-theme FOLDER NAME
// makes FOLDER/scalable/apps/NAME.svg and FOLDER/<side>x<side>/apps/NAME.png for every size
// desktops ask for, all drawn from the brand mark's paths.
#include "ui/foundation/AppIcon.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cstdio>

using tallyro::ui::AppIcon;

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size()
        && file.commit();
}

bool writeImage(const QString &path, const QImage &image)
{
    return QDir().mkpath(QFileInfo(path).absolutePath()) && image.save(path, "PNG");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER NAME\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);
    const QString scalable = folder.filePath(QStringLiteral("scalable/apps/%1.svg").arg(name));
    if (!writeFile(scalable, AppIcon::svg())) {
        std::fprintf(stderr, "%s couldn't be written\n", qPrintable(scalable));
        return 1;
    }
    for (const int side : AppIcon::bitmapSides()) {
        const QString bitmap =
            folder.filePath(QStringLiteral("%1x%1/apps/%2.png").arg(side).arg(name));
        if (!writeImage(bitmap, AppIcon::image(side))) {
            std::fprintf(stderr, "%s couldn't be written\n", qPrintable(bitmap));
            return 1;
        }
    }
    return 0;
}
