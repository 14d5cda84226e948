/*
 * Checks FileName, which keeps a file name as its stored bytes and shows them as text, and
 * FileNamePool, which hands names out of blocks. The tests cover byte-for-byte round trips, names
 * outliving their pool, assigning text to FileChange::name, and a ceiling on FileChange's size.
 */
#include "history/FileChange.h"
#include "history/FileName.h"

#include <gtest/gtest.h>

using namespace tallyro::history;

namespace {

// A Latin-1 é byte is not valid UTF-8, so the text differs from the bytes while bytes() must still
// return them unchanged.
const QByteArray latin1Name("caf\xe9.txt");

} // namespace

TEST(FileName, KeepsTheStoredBytesAndShowsThemAsText)
{
    const struct {
        QByteArray stored;
        QString text;
    } cases[] = {
        {"notes.txt", u"notes.txt"_qs},
        {"\xc3\xa9t\xc3\xa9.txt", u"été.txt"_qs},
        {latin1Name, QString::fromUtf8(latin1Name)},
        {"", QString()},
    };
    // A fresh pool for each case; the pooled name must equal one made by fromBytes from the same
    // bytes.
    for (const auto &example : cases) {
        SCOPED_TRACE(example.stored.toStdString());
        FileNamePool pool;
        const FileName name = pool.add(example.stored);
        EXPECT_EQ(name.bytes(), example.stored);
        EXPECT_EQ(name.text(), example.text);
        EXPECT_EQ(name.isEmpty(), example.stored.isEmpty());
        EXPECT_EQ(FileName::fromBytes(example.stored), name);
    }
}

TEST(FileName, NamesOfOnePoolStayApartAndOutliveIt)
{
    std::vector<FileName> names;
    {
        // The pool is destroyed at the closing brace, before any name is read.
        FileNamePool pool;
        // Enough names to fill several blocks.
        for (int index = 0; index < 20'000; ++index)
            names.push_back(pool.add(QByteArray("file-") + QByteArray::number(index)));
    }
    // Every 997th name samples across the blocks without reading all 20'000.
    for (int index = 0; index < 20'000; index += 997)
        EXPECT_EQ(names[std::size_t(index)].text(), u"file-"_qs + QString::number(index));
    EXPECT_NE(names[0], names[1]);
    // A name made from text equals the pooled name of the same UTF-8 bytes.
    EXPECT_EQ(names[5], FileName(u"file-5"_qs));
}

TEST(FileName, TextAssignedIsTheTextRead)
{
    FileChange change;
    change.name = u"Résumé final.pdf"_qs;
    EXPECT_EQ(change.name, u"Résumé final.pdf"_qs);
    // Assigned text is stored as its UTF-8 bytes.
    EXPECT_EQ(change.nameOnDisk(), QByteArray("R\xc3\xa9sum\xc3\xa9 final.pdf"));
    change.name.clear();
    EXPECT_TRUE(change.name.isEmpty());
    // With the name cleared, displayName falls back to wording the file count.
    EXPECT_EQ(change.displayName(), u"1 smaller file"_qs);
}

TEST(FileChange, StaysSmallForDaysOfMillionsOfChanges)
{
    EXPECT_LE(sizeof(FileChange), 120u);
}
