#pragma once

#include <QGuiApplication>
#include <QString>

namespace tallyro::ui {

// Paths and file names set into a sentence or a row keep their own reading order in a
// right-to-left interface: "/home/quill/Movies" would otherwise read "home/quill/Movies/",
// and a name's neighbouring punctuation would wander to its other end. A left-to-right
// interface gets the text unchanged.

// A path as one left-to-right run (LRI … PDI), whatever its folders' names are written in.
QString isolatedPath(const QString &path,
                     Qt::LayoutDirection direction = QGuiApplication::layoutDirection());

// A file or folder name as one run in the direction of its first letter (FSI … PDI).
QString isolatedName(const QString &name,
                     Qt::LayoutDirection direction = QGuiApplication::layoutDirection());

} // namespace tallyro::ui
