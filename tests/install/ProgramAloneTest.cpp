#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tallyro {
namespace {

using testing_support::ProgramRun;
using testing_support::runProgram;

// A packager builds the program without the test tools: configuring with the tests off must
// not look for GoogleTest or Google Benchmark, and the program's target must still build.
TEST(ProgramAloneTest, ConfiguresAndPlansTheProgramWithoutTheTestTools)
{
    QTemporaryDir buildFolder;
    ASSERT_TRUE(buildFolder.isValid());
    const ProgramRun configure = runProgram(QStringLiteral(TALLYRO_CMAKE_COMMAND),
        {QStringLiteral("-S"), QStringLiteral(TALLYRO_SOURCE_DIR), QStringLiteral("-B"),
         buildFolder.path(), QStringLiteral("-G"), QStringLiteral("Ninja"),
         QStringLiteral("-DTALLYRO_BUILD_TESTS=OFF"),
         QStringLiteral("-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"),
         QStringLiteral("-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON")});
    ASSERT_EQ(configure.exitCode, 0) << configure.output.toStdString();

    // A dry run: every step the program needs exists, and none of them is a test.
    const ProgramRun plan = runProgram(QStringLiteral(TALLYRO_CMAKE_COMMAND),
        {QStringLiteral("--build"), buildFolder.path(), QStringLiteral("--target"),
         QStringLiteral("tallyro"), QStringLiteral("--"), QStringLiteral("-n")});
    ASSERT_EQ(plan.exitCode, 0) << plan.output.toStdString();
    EXPECT_FALSE(plan.output.contains(QStringLiteral("tests/"))) << plan.output.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(buildFolder.path()).filePath(QStringLiteral("tests"))));
}

} // namespace
} // namespace tallyro
