#include "history/FolderNames.h"

#include <gtest/gtest.h>

using namespace tallyro::history;

TEST(FolderNames, CopiesShareOneListAndCompareByNames)
{
    const FolderNames folder{u"Projects"_qs, u"Atlas"_qs};
    const FolderNames copy = folder;
    const FolderNames same(std::vector<QString>{u"Projects"_qs, u"Atlas"_qs});
    EXPECT_TRUE(copy.sharesNamesWith(folder));
    EXPECT_FALSE(same.sharesNamesWith(folder));
    EXPECT_EQ(same, folder);
    EXPECT_EQ(folder, (std::vector<QString>{u"Projects"_qs, u"Atlas"_qs}));
    EXPECT_NE(folder, FolderNames{u"Projects"_qs});
    ASSERT_EQ(folder.size(), 2u);
    EXPECT_EQ(folder[1], u"Atlas"_qs);
    EXPECT_EQ(folder.back(), u"Atlas"_qs);
    EXPECT_TRUE(FolderNames().empty());
    EXPECT_EQ(FolderNames(), FolderNames(std::vector<QString>()));
}

TEST(FolderNames, KeepTheStoredTextOnlyWhereTheNamesCannotSayIt)
{
    const QByteArray latin1("caf\xe9/b");
    const struct {
        std::vector<QString> names;
        QByteArray stored;
        QByteArray kept;
    } cases[] = {
        {{u"a"_qs, u"b"_qs}, "a/b", {}},
        {{u"été"_qs}, "\xc3\xa9t\xc3\xa9", {}},
        {{QString::fromUtf8(QByteArray("caf\xe9")), u"b"_qs}, latin1, latin1},
        {{}, "", {}},
    };
    for (const auto &example : cases) {
        SCOPED_TRACE(example.stored.toStdString());
        const FolderNames folder(example.names, example.stored);
        EXPECT_EQ(folder.storedBytes(), example.kept);
        EXPECT_EQ(folder.storedBytes().isNull(), example.kept.isNull());
        EXPECT_EQ(folder, example.names);
    }
}
