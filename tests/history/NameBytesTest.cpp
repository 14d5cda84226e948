#include "history/NameBytes.h"
#include "history/StoredFolder.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace tallyro::history;

// Each name's text stands for its bytes alone, and its escaped text says them visibly.
TEST(NameBytes, TextKeepsEveryByteAndEscapingSaysIt)
{
    const struct {
        QByteArray bytes;
        QString escaped;
    } cases[] = {
        {"plain", {}},
        {"caf\xc3\xa9 \xf0\x9f\x93\xb7", {}},
        {"back\\slash", {}},
        {"g\\xFF", {}},
        {"g\xff", u"g\\xFF"_qs},
        {"g\xfe", u"g\\xFE"_qs},
        // A lone lead byte, an overlong slash, a surrogate and a cut-off sequence.
        {"\xc3(\xc0\xaf\xed\xa0\x80\xe2\x82", u"\\xC3(\\xC0\\xAF\\xED\\xA0\\x80\\xE2\\x82"_qs},
        // A character outside the basic plane right before a byte: its pair stays whole.
        {"\xf0\x9f\x93\xb7\xb7", u"\U0001F4F7\\xB7"_qs},
        {"a\\b\xff", u"a\\\\b\\xFF"_qs},
    };
    QSet<QString> texts;
    for (const auto &name : cases) {
        SCOPED_TRACE(name.bytes.toHex().toStdString());
        const QString text = textKeepingBytes(name.bytes);
        EXPECT_EQ(bytesOfText(text), name.bytes);
        EXPECT_EQ(escapedBytes(name.bytes), name.escaped);
        EXPECT_EQ(escapedBytes(name.bytes).isNull(), name.escaped.isNull());
        // UTF-8 reads as it always did.
        EXPECT_EQ(text == QString::fromUtf8(name.bytes), name.escaped.isNull());
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), qsizetype(std::size(cases)));
}

TEST(NameBytes, StoredFoldersKeepTheirBytes)
{
    StoredFolderCache cache;
    const FolderNames ff = splitStoredFolder("caf\xff/b", cache);
    const FolderNames fe = splitStoredFolder("caf\xfe/b", cache);
    ASSERT_EQ(ff.size(), 2u);
    EXPECT_NE(ff, fe);
    EXPECT_EQ(bytesOfText(ff.front()), "caf\xff");
    EXPECT_EQ(contributorComponents("caf\xfe/b"), fe.names());
}
