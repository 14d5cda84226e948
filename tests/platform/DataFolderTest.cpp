/*
 * Checks that the default data folder is a Tallyro folder inside XDG_DATA_HOME, pointing the
 * variable at a temporary folder and then putting the old value back.
 */
#include "platform/DataFolder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtGlobal>

namespace tallyro::platform {
namespace {

TEST(DataFolderTest, FollowsXdgDataHome)
{
    QTemporaryDir home;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    EXPECT_EQ(defaultDataFolder(), home.path() + QStringLiteral("/Tallyro"));
    qputenv("XDG_DATA_HOME", saved);
}

} // namespace
} // namespace tallyro::platform
