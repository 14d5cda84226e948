// The one main of every test executable: a fixed locale and time zone so that
// formatted numbers and day boundaries are the same on every machine, an
// application object so that tests can run event loops and await futures, and
// mounts of the process's own.
#include <gtest/gtest.h>

#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdlib>
#include <ctime>

#include <sched.h>
#include <sys/mount.h>

#ifdef TALLYRO_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

namespace {

// What a test mounts (a loop drive, a FUSE share that stops answering) is seen only by its
// own process and the processes it starts, and never reaches the machine's: tests that run
// side by side neither list nor wait for each other's drives. Done first, while the process
// has one thread: a thread made before keeps the mounts it had. A process that may not
// (one that isn't root) mounts nothing anyway.
void keepMountsToThisProcess()
{
    if (::unshare(CLONE_NEWNS) == 0)
        ::mount(nullptr, "/", nullptr, MS_REC | MS_SLAVE, nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    keepMountsToThisProcess();
    // A zone with daylight-saving changes, so that day arithmetic is tested across them.
    qputenv("TZ", "America/New_York");
    tzset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    TestApplication application(argc, argv);
    // Settings that tests write (window frames among them) never reach the user's own file.
    const QTemporaryDir settingsFolder;
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settingsFolder.path());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
