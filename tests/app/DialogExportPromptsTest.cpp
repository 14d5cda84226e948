#include "app/DialogExportPrompts.h"

#include "ShownFileDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

using namespace tallyro::app;

namespace {

// Points the home and configuration folders at `home` while it lives.
class HomeFolder {
public:
    explicit HomeFolder(const QString &home)
        : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    }
    ~HomeFolder()
    {
        qputenv("HOME", m_home);
        qputenv("XDG_CONFIG_HOME", m_config);
    }
    HomeFolder(const HomeFolder &) = delete;
    HomeFolder &operator=(const HomeFolder &) = delete;

private:
    QByteArray m_home;
    QByteArray m_config;
};

// The folder the save dialog shows when it opens; the dialog is then cancelled.
std::string folderShownBy(DialogExportPrompts &prompts)
{
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            shown = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    EXPECT_FALSE(prompts.chooseDestination(QStringLiteral("Tallyro-2026-12-15.csv"),
                                           QStringLiteral("Includes all changes.")));
    return shown.toStdString();
}

} // namespace

TEST(DialogExportPrompts, TheSaveDialogOpensInDocumentsOrElseInTheHomeFolder)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const HomeFolder pointed(home.path());
    DialogExportPrompts prompts(nullptr);
    // Never in the working directory, wherever Tallyro was started from.
    EXPECT_EQ(folderShownBy(prompts), home.path().toStdString());
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(folderShownBy(prompts), home.filePath(QStringLiteral("Documents")).toStdString());
}

// A statement picked in the list and then another name put in the field through
// accessibility: the statement is saved under the name shown. The next opening shows the name
// suggested then, with nothing picked, and saves under it.
TEST(DialogExportPrompts, TheSaveDialogSavesUnderTheNameItShows)
{
    using tallyro::testing::ShownFileDialog;
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const HomeFolder pointed(home.path());
    const QDir documents(home.filePath(QStringLiteral("Documents")));
    ASSERT_TRUE(documents.mkpath(QStringLiteral(".")));
    const QString earlier = QStringLiteral("Tallyro-2026-12-01.csv");
    QFile statement(documents.filePath(earlier));
    ASSERT_TRUE(statement.open(QIODevice::WriteOnly));
    statement.close();
    DialogExportPrompts prompts(nullptr);
    const auto save = [&](const QString &suggested, const auto &act) {
        ShownFileDialog::whenShown(act);
        return prompts.chooseDestination(suggested, QStringLiteral("Includes all changes."))
            .value_or(QStringLiteral("(cancelled)"))
            .toStdString();
    };

    EXPECT_EQ(save(QStringLiteral("Tallyro-2026-12-14.csv"),
                   [&](ShownFileDialog &shown) {
                       shown.pick(earlier);
                       shown.setThroughAccessibility(QStringLiteral("Mine.csv"));
                       EXPECT_EQ(shown.fieldText(), "Mine.csv");
                       shown.accept();
                   }),
              documents.filePath(QStringLiteral("Mine.csv")).toStdString());
    EXPECT_EQ(save(QStringLiteral("Tallyro-2026-12-15.csv"),
                   [&](ShownFileDialog &shown) {
                       EXPECT_EQ(shown.fieldText(), "Tallyro-2026-12-15.csv");
                       EXPECT_EQ(shown.selectedNames(), std::vector<std::string>());
                       shown.pressEnter();
                   }),
              documents.filePath(QStringLiteral("Tallyro-2026-12-15.csv")).toStdString());
}
