#include "ui/foundation/OneLineName.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace tallyro::ui;

TEST(OneLineName, ShowsEveryLineBreakingCharacterAsItsPicture)
{
    const std::vector<std::pair<QString, QString>> cases{
        {u"notes.txt"_qs, u"notes.txt"_qs},
        {u"a\nb"_qs, u"a\u2424b"_qs},
        {u"a\tb\u001Bc"_qs, u"a\u2409b\u241Bc"_qs},
        {u"\r\n"_qs, u"\u240D\u2424"_qs},
        {QString(QChar(u'\0')) + u"x\u0001\u001F"_qs, u"\u2400x\u2401\u241F"_qs},
        {u"del\u007F"_qs, u"del\u2421"_qs},
        {u"next\u0085line\u2028para\u2029"_qs, u"next\u2424line\u2424para\u2424"_qs},
        // Letters of any script, spaces and the pictures themselves stay as they are.
        {u"été \u05E9\u05DC\u05D5\u05DD \u2424 ~/Photos"_qs,
         u"été \u05E9\u05DC\u05D5\u05DD \u2424 ~/Photos"_qs},
        {QString(), QString()},
    };
    for (const auto &[name, shown] : cases)
        EXPECT_EQ(oneLineName(name), shown) << name.toStdString();
}

// Direction controls would reorder what is drawn ("rloexe.txt" for a name ending "txt.exe"):
// each shows by its short name, so the line reads in stored order and as a screen reader says it.
TEST(OneLineName, ShowsDirectionControlsAndBytesThatAreNotText)
{
    using tallyro::history::FileName;
    const std::vector<std::pair<FileName, QString>> cases{
        {FileName(u"rlo\u202Etxt.exe"_qs), u"rlo\u27E8RLO\u27E9txt.exe"_qs},
        {FileName(u"a\u202A\u202B\u202C\u202Db"_qs),
         u"a\u27E8LRE\u27E9\u27E8RLE\u27E9\u27E8PDF\u27E9\u27E8LRO\u27E9b"_qs},
        {FileName(u"\u2066x\u2067y\u2068z\u2069"_qs),
         u"\u27E8LRI\u27E9x\u27E8RLI\u27E9y\u27E8FSI\u27E9z\u27E8PDI\u27E9"_qs},
        {FileName(u"m\u200E\u200F\u061C"_qs),
         u"m\u27E8LRM\u27E9\u27E8RLM\u27E9\u27E8ALM\u27E9"_qs},
        {FileName::fromBytes("bad\xff.txt"), u"bad\\xFF.txt"_qs},
        {FileName::fromBytes("bad\xfe.txt"), u"bad\\xFE.txt"_qs},
        // A lone lead byte, an overlong slash, a surrogate and a cut-off sequence.
        {FileName::fromBytes("\xc3(\xc0\xaf\xed\xa0\x80\xe2\x82"),
         u"\\xC3(\\xC0\\xAF\\xED\\xA0\\x80\\xE2\\x82"_qs},
        {FileName::fromBytes("caf\xc3\xa9 \xf0\x9f\x93\xb7"), u"café \U0001F4F7"_qs},
        // Such a name doubles its backslashes, and so does one that spells an escape itself.
        {FileName::fromBytes("a\\b\xff"), u"a\\\\b\\xFF"_qs},
        {FileName(u"bad\\xFF.txt"_qs), u"bad\\\\xFF.txt"_qs},
        {FileName(u"back\\slash"_qs), u"back\\slash"_qs},
        {FileName::fromBytes("line\nbreak\xff"), u"line\u2424break\\xFF"_qs},
    };
    QSet<QString> shownNames;
    for (const auto &[name, shown] : cases) {
        EXPECT_EQ(oneLineName(name), shown) << name.bytes().toByteArray().toHex().toStdString();
        shownNames.insert(oneLineName(name));
    }
    EXPECT_EQ(shownNames.size(), qsizetype(cases.size()));
    EXPECT_EQ(oneLineName(u"rlo\u202Etxt.exe"_qs), u"rlo\u27E8RLO\u27E9txt.exe"_qs);
}
