#include "ui/foundation/OneLineName.h"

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
