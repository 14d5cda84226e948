#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <future>

namespace tallyro::shell {

// A user's private runtime folder and data folders in a temporary folder, and a way to run
// what blocks (a second launch) beside the event loop that answers it.
class InstanceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(path("runtime")));
        ASSERT_EQ(::chmod(QFile::encodeName(path("runtime")).constData(), S_IRWXU), 0);
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
    }

    QString path(const QString &name) const { return QDir(m_root.path()).filePath(name); }

    template <typename Work> static auto whileServing(Work work)
    {
        auto result = std::async(std::launch::async, std::move(work));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            60'000));
        return result.get();
    }

    QTemporaryDir m_root;
    QProcessEnvironment m_environment;
};

} // namespace tallyro::shell
