/*
 * Tests the relative-path helpers and isPermissionError. They cover how a folder's contributor is
 * chosen from its first levels, how paths split into folder and name, and how permission failures
 * are found in plain, filesystem and nested exceptions.
 */
#include "history/PermissionError.h"
#include "history/RelativePath.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace tallyro::history {
namespace {

TEST(RelativePathTest, ContributorKeepsTwoFoldersStopsAtPackagesAndKeepsBytes)
{
    // Pairs of folder and expected contributor. "Big.app" stops the path at one level, while a
    // bare ".app" does not. A non-UTF-8 byte passes through unchanged.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"", ""},
        {"a", "a"},
        {"a/b/c/d", "a/b"},
        {"Apps/Big.APP/Contents", "Apps/Big.APP"},
        {"Big.app/Contents", "Big.app"},
        {".app/x/y", ".app/x"},
        {"caf\xe9/b/c", "caf\xe9/b"},
    };
    for (const auto &[folder, contributor] : cases)
        EXPECT_EQ(contributorFolder(folder), contributor) << folder.constData();
    using Split = std::pair<QByteArray, QByteArray>;
    EXPECT_EQ(splitRelativePath("a/b/c.txt"), Split("a/b", "c.txt"));
    // A name without a folder gets a null folder part.
    EXPECT_EQ(splitRelativePath("c.txt"), Split(QByteArray(), "c.txt"));
}

TEST(RelativePathTest, PermissionErrorsAreFoundThroughNesting)
{
    const std::system_error denied(EACCES, std::generic_category());
    const std::filesystem::filesystem_error notPermitted(
        "listing", std::make_error_code(std::errc::operation_not_permitted));
    const std::system_error missing(ENOENT, std::generic_category());
    EXPECT_TRUE(isPermissionError(denied));
    EXPECT_TRUE(isPermissionError(notPermitted));
    EXPECT_FALSE(isPermissionError(missing));
    EXPECT_FALSE(isPermissionError(std::runtime_error("other")));
    // The permission error is only reachable as the nested cause of a runtime_error.
    try {
        try {
            throw denied;
        } catch (...) {
            std::throw_with_nested(std::runtime_error("couldn't read the folder"));
        }
    } catch (const std::exception &outer) {
        EXPECT_TRUE(isPermissionError(outer));
    }
}

} // namespace
} // namespace tallyro::history
