#include "platform/Superblocks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace tallyro::platform {
namespace {

// A storm of mounts: while one look-up reads a disk's superblock at the table it saw, another
// reads one at a newer table, which makes what the first read stale for later askers. The
// first still gets what it read, or a drive would be taken for an unnamed one.
TEST(SuperblocksTest, AReadAnswersItsAskerEvenOnceANewerTableWasSeen)
{
    const UnreadSuperblock disk{QStringLiteral("8:1 1"), QStringLiteral("/dev/sda1")};
    const UnreadSuperblock stick{QStringLiteral("8:17 7"), QStringLiteral("/dev/sdb1")};
    auto superblocks = std::make_shared<std::unique_ptr<Superblocks>>();
    *superblocks = std::make_unique<Superblocks>(
        [superblocks, stick](const QString &devicePath) {
            if (devicePath == QLatin1String("/dev/sda1"))
                (*superblocks)->of({stick}, 2);
            return Superblock{devicePath + QStringLiteral("-uuid"), std::nullopt};
        },
        std::chrono::seconds(5));

    const std::vector<std::optional<Superblock>> read = (*superblocks)->of({disk}, 1);

    ASSERT_EQ(read.size(), 1u);
    ASSERT_TRUE(read.front());
    EXPECT_EQ(read.front()->uuid, QStringLiteral("/dev/sda1-uuid"));
    superblocks->reset();
}

} // namespace
} // namespace tallyro::platform
