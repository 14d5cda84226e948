#include "checking/FruitlessListings.h"

#include "platform/MountTable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>

namespace tallyro::checking {
namespace {

using platform::Bookmark;

// A parent folder whose saved folder is gone, listed through the memory with a count.
class FruitlessListingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(QDir().mkpath(m_folder.filePath("parent/other")));
        m_saved.path = m_folder.filePath("parent/gone");
        m_saved.device = 1;
        m_saved.inode = 2;
        m_saved.mount = Bookmark::MountPlace{QStringLiteral("/"), QStringLiteral("/")};
    }

    QByteArray parent() const { return QFile::encodeName(m_folder.filePath("parent")); }

    // Its times long past, as a folder's that nobody touched for a while.
    void leaveUntouched() const
    {
        const timespec past[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, parent().constData(), past, 0), 0);
    }

    void search(FruitlessListings &listings)
    {
        listings.search(parent(), m_saved, *platform::MountTable::current(), [this] {
            ++m_listed;
            return std::optional<platform::SeenPath>();
        });
    }

    QTemporaryDir m_folder;
    Bookmark::Saved m_saved;
    int m_listed = 0;
};

TEST_F(FruitlessListingsTest, AParentIsListedAgainOnlyOnceItChanged)
{
    struct Change {
        const char *what;
        std::function<bool(QDir &)> make;
    };
    const Change changes[] = {
        {"a folder made", [](QDir &parent) { return parent.mkdir("made"); }},
        {"a folder renamed", [](QDir &parent) { return parent.rename("made", "moved"); }},
        {"a folder removed", [](QDir &parent) { return parent.rmdir("moved"); }},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        FruitlessListings listings(16, std::chrono::milliseconds(0));
        leaveUntouched();
        m_listed = 0;
        search(listings);
        search(listings);
        EXPECT_EQ(m_listed, 1);
        QDir parentFolder(m_folder.filePath("parent"));
        ASSERT_TRUE(change.make(parentFolder));
        search(listings);
        search(listings);
        EXPECT_EQ(m_listed, 2);
    }
}

// A change within the file system's clock tick may leave the times as they were: a parent
// changed that recently is listed at every search until it has settled.
TEST_F(FruitlessListingsTest, AParentChangedJustNowIsListedEveryTime)
{
    FruitlessListings listings(16, std::chrono::hours(1));
    ASSERT_TRUE(QDir(m_folder.filePath("parent")).mkdir("made"));
    search(listings);
    search(listings);
    EXPECT_EQ(m_listed, 2);
}

} // namespace
} // namespace tallyro::checking
