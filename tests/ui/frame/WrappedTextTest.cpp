/*
 * Checks how text is wrapped and fitted. WrappedLines counts the lines a text needs at a font and
 * width, breaking inside a word only when the word is wider than a line. It fits text into a line
 * limit by cutting its middle. WrappedText must size itself to all the lines of a long path with
 * no spaces, at every text size.
 */
#include "ui/foundation/TLText.h"
#include "ui/foundation/TextSize.h"
#include "ui/foundation/ThemedView.h"
#include "ui/frame/WrappedLines.h"
#include "ui/frame/WrappedText.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tallyro::ui {
namespace {

const QString longPath =
    u"/home/quinn/.local/share/Tallyro/history-of-a-very-long-named-folder-without-any-"
    "spaces-at-all/another/level/of/folders/that/goes/on/and/on/History.sqlite"_qs;

TEST(WrappedLines, BreaksInsideAWordOnlyWhenItIsWiderThanALine)
{
    const QFont font = textFont(TLText::body, 1.0);
    EXPECT_EQ(WrappedLines::count(u"two words"_qs, font, 2'000), 1);
    EXPECT_GT(WrappedLines::count(longPath, font, 200), 2);
    // With no line limit, fitted returns the text whole however many lines it takes.
    EXPECT_EQ(WrappedLines::fitted(longPath, font, 200, WrappedLines::unlimited), longPath);
}

TEST(WrappedLines, CutsTheMiddleToStayWithinTheLines)
{
    const QString sentence =
        u"Largest estimated folder: node_modules (~/Projects/customer-portal/frontend/"
        "node_modules), about +1.2 GB."_qs;
    for (const TextSize size : allTextSizes) {
        const QFont font = textFont(TLText::caption, textSizeFactor(size));
        for (const qreal width : {120.0, 240.0, 400.0}) {
            // The start and the end must survive, so any cut falls in the middle. At 2000 pixels
            // the sentence fits within two lines and comes back unchanged.
            const QString shown = WrappedLines::fitted(sentence, font, width, 2);
            SCOPED_TRACE(shown.toStdString());
            EXPECT_LE(WrappedLines::count(shown, font, width), 2);
            EXPECT_TRUE(shown.startsWith(u"Larg"_qs));
            EXPECT_TRUE(shown.endsWith(u"."_qs));
        }
        EXPECT_EQ(WrappedLines::fitted(sentence, font, 2'000, 2), sentence);
    }
}

TEST(WrappedText, ALongPathWithoutSpacesGetsTheHeightOfAllItsLines)
{
    for (const TextSize size : allTextSizes) {
        QWidget window;
        applyEnvironment(&window, {ColorScheme::light, false, textSizeFactor(size), false});
        auto *column = new QVBoxLayout(&window);
        auto *text = new WrappedText(longPath, TLText::body, ThemeColor::inkSecondary());
        column->addWidget(text);
        column->addStretch();
        window.resize(400, 800);
        window.show();
        const QFont font = textFont(TLText::body, textSizeFactor(size));
        EXPECT_EQ(text->displayedText(), longPath);
        // The widget's height must cover every wrapped line at its actual width, which the layout
        // keeps within the window's 400.
        EXPECT_GE(text->height(),
                  int(WrappedLines::height(longPath, font, text->width())));
        EXPECT_GT(WrappedLines::count(longPath, font, text->width()), 1);
        EXPECT_LE(text->width(), 400);
    }
}

} // namespace
} // namespace tallyro::ui
