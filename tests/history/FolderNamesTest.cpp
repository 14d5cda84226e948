/*
 * Tests that copies of FolderNames share one name list while separately built values do not, that
 * equality goes by names, also against a plain vector of strings, and that default and
 * empty-vector values are equal and empty.
 */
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
