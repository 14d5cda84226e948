#include "TakenFuseMount.h"

#include "ScopedEnvironmentVariable.h"
#include "app/DialogExportPrompts.h"
#include "ui/locations/DialogFolderChooser.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace tallyro::shell {
namespace {

// Cancels the file dialog once it shows, after the share has taken a request of its reading.
void cancelOnceTheShareHolds(const TakenFuseMount &share)
{
    QTimer::singleShot(0, [&share] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return share.takenRequests() > 0; }, 60'000));
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
        else
            ADD_FAILURE() << "no file dialog shows";
    });
}

// Each file dialog shows the home folder, beside a share whose daemon takes every request
// and answers none. Its reading waits on the share, and closing it must not wait with it:
// the dialog closes, and opens and closes again, while the share still holds the request.
TEST(FileDialogBesideAStoppedShareTest, ClosesAndOpensAgainWhileItsReadingWaits)
{
    ui::DialogFolderChooser folders;
    app::DialogExportPrompts statements(nullptr);
    const std::pair<const char *, std::function<bool()>> kinds[] = {
        {"folder", [&] {
             return folders.chooseDirectory(nullptr, QStringLiteral("Choose"),
                                            QStringLiteral("Choose a folder to track."))
                 .has_value();
         }},
        {"statement", [&] {
             return statements
                 .chooseDestination(QStringLiteral("Tallyro-2026-12-15.csv"),
                                    QStringLiteral("Includes all changes."))
                 .has_value();
         }},
    };
    for (const auto &[kind, choose] : kinds) {
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const fixtures::ScopedEnvironmentVariable homeFolder("HOME",
                                                             QFile::encodeName(home.path()));
        TakenFuseMount share(QDir(home.path()).filePath(QStringLiteral("share")));
        if (const QString refused = share.mount(); !refused.isEmpty())
            GTEST_SKIP() << refused.toStdString();
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(::testing::Message() << kind << " dialog, opening " << opening);
            cancelOnceTheShareHolds(share);
            EXPECT_FALSE(choose());
        }
    }
}

} // namespace
} // namespace tallyro::shell
