#pragma once

#include <QFont>
#include <QString>

#include <limits>

namespace tallyro::ui {

// How a text wraps in a width: at word boundaries, and inside a word only when the word alone
// is wider than a line (a long path without spaces), so no part of it is ever lost.
namespace WrappedLines {

inline constexpr int unlimited = std::numeric_limits<int>::max();

// The number of lines the text takes.
int count(const QString &text, const QFont &font, qreal width);
// The height of those lines.
qreal height(const QString &text, const QFont &font, qreal width);
// The text itself when it takes at most `maxLines` lines, else the text cut in its middle
// with an ellipsis, keeping as much of both ends as still fits in that many lines.
QString fitted(const QString &text, const QFont &font, qreal width, int maxLines);

} // namespace WrappedLines

} // namespace tallyro::ui
