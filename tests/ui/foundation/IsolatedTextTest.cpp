/*
 * Checks that isolatedPath and isolatedName keep a left-to-right path or name reading in its own
 * order when it is set into an Arabic sentence, and that they leave the text as it is for a
 * left-to-right interface. readsInOrder puts the wrapped text into the sentence and lays it out as
 * one right-to-left line. It then walks that line from left to right and compares the characters
 * it meets with the inserted text's own order. unchanged is the control that wraps nothing, so
 * each case must fail without marks before it can pass with them.
 */
#include "ui/foundation/IsolatedText.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QList>
#include <QTextLayout>

#include <functional>

namespace tallyro::ui {
namespace {

using Isolation = std::function<QString(const QString &, Qt::LayoutDirection)>;

// Whether `inserted`, set into `sentence` at "%1" and laid out as a right-to-left paragraph,
// reads in its own order: walking the line from left to right meets its characters first to
// last.
bool readsInOrder(const QString &sentence, const QString &inserted, const Isolation &isolate)
{
    // The wrapper may add characters around the text, so the text is wrapped first and the
    // inserted characters are found inside it afterwards.
    const QString marked = isolate(inserted, Qt::RightToLeft);
    const QString text = sentence.arg(marked);
    // Skips any leading mark: for theFolder, "%1" sits at 8, so a wrapper with one leading mark
    // gives start 9 and end 9 + 18 = 27 for the path.
    const int start = int(text.indexOf(marked) + marked.indexOf(inserted));
    const int end = start + int(inserted.size());
    QTextLayout layout(text, QFont());
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // A width this large keeps the whole sentence on the single line that is scanned.
    line.setLineWidth(10'000);
    layout.endLayout();
    QList<int> met;
    // Quarter-pixel steps are finer than any glyph, so every character of the line is hit at least
    // once.
    for (qreal x = 0; x < line.naturalTextWidth(); x += 0.25) {
        const int index = line.xToCursor(x, QTextLine::CursorOnCharacter);
        // Only repeats in a row are dropped, so a character reached again later makes the list
        // longer and the check fails.
        if (index >= start && index < end && (met.isEmpty() || met.last() != index))
            met.append(index);
    }
    QList<int> inOrder;
    for (int index = start; index < end; ++index)
        inOrder.append(index);
    // Equal only when each inserted character was met once, in ascending index order.
    return met == inOrder;
}

QString unchanged(const QString &text, Qt::LayoutDirection)
{
    return text;
}

struct Case {
    const char *what;
    QString sentence;
    QString inserted;
    Isolation isolate;
};

// Covers a path placed first, inside and last in the sentence, and a name that begins with digits.
TEST(IsolatedTextTest, PathsAndNamesKeepTheirOrderInARightToLeftSentence)
{
    const QString path = QStringLiteral("/home/quill/Movies");
    // "can't be saved", "open … in the manager", "the folder:", "saved as «…»."
    const QString cantBeSaved =
        u"%1 \u0644\u0627 \u064A\u0645\u0643\u0646 \u062D\u0641\u0638\u0647"_qs;
    const QString openIn =
        u"\u0627\u0641\u062A\u062D %1 \u0641\u064A \u0645\u062F\u064A\u0631"_qs;
    const QString theFolder = u"\u0627\u0644\u0645\u062C\u0644\u062F: %1"_qs;
    const QString savedAs =
        u"\u062D\u0641\u0638 \u0628\u0627\u0633\u0645 \u00AB%1\u00BB."_qs;
    const Case cases[] = {
        {"path first", cantBeSaved, path, isolatedPath},
        {"path inside", openIn, path, isolatedPath},
        {"path last", theFolder, path, isolatedPath},
        {"name starting with digits", savedAs, QStringLiteral("2026 statement.csv"),
         isolatedName},
    };
    for (const Case &example : cases) {
        // Unmarked, the sentence's direction pulls the text apart: the check can tell.
        EXPECT_FALSE(readsInOrder(example.sentence, example.inserted, unchanged))
            << example.what;
        EXPECT_TRUE(readsInOrder(example.sentence, example.inserted, example.isolate))
            << example.what;
    }
}

TEST(IsolatedTextTest, ALeftToRightInterfaceGetsTheTextUnchanged)
{
    const QString path = QStringLiteral("/home/quill/Movies");
    // In a left-to-right interface neither wrapper adds anything.
    EXPECT_EQ(isolatedPath(path, Qt::LeftToRight), path);
    EXPECT_EQ(isolatedName(path, Qt::LeftToRight), path);
    // In a right-to-left interface a path and a name get different opening marks and the same
    // closing one.
    EXPECT_EQ(isolatedPath(path, Qt::RightToLeft), u"\u2066/home/quill/Movies\u2069"_qs);
    EXPECT_EQ(isolatedName(path, Qt::RightToLeft), u"\u2068/home/quill/Movies\u2069"_qs);
}

} // namespace
} // namespace tallyro::ui
