#include "app/DialogExportPrompts.h"

#include "ShownFileDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>
#include <string>
#include <vector>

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

// Statements are comma-separated text: a name typed that doesn't end in ".csv", in any case,
// gets it, dots in it or not. Replacing a file is asked about the file that would be written.
TEST(DialogExportPrompts, TheSaveDialogSavesTheNameTypedAsCommaSeparatedText)
{
    using tallyro::testing::ShownFileDialog;
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const HomeFolder pointed(home.path());
    const QDir documents(home.filePath(QStringLiteral("Documents")));
    ASSERT_TRUE(documents.mkpath(QStringLiteral(".")));
    for (const char *existing : {"report.txt", "Kept v1.2.csv"}) {
        QFile file(documents.filePath(QString::fromUtf8(existing)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Case {
        QString typed;
        std::string saved;
        std::string asked;
    };
    const std::vector<Case> cases{
        {QStringLiteral("report.txt"), "report.txt.csv", ""},
        {QStringLiteral("Statement v1.2"), "Statement v1.2.csv", ""},
        {QStringLiteral("a.CSV"), "a.CSV", ""},
        {QStringLiteral("Kept v1.2"), "(cancelled)", "Kept v1.2.csv already exists."},
    };
    DialogExportPrompts prompts(nullptr);
    for (const Case &typing : cases) {
        SCOPED_TRACE(typing.typed.toStdString());
        std::string asked;
        ShownFileDialog::whenShown([&](ShownFileDialog &shown) {
            shown.type(typing.typed);
            asked = shown.accept();
        });
        const std::optional<QString> chosen = prompts.chooseDestination(
            QStringLiteral("Tallyro-2026-12-15.csv"), QStringLiteral("Includes all changes."));
        EXPECT_EQ(chosen ? QFileInfo(*chosen).fileName().toStdString() : "(cancelled)",
                  typing.saved);
        EXPECT_EQ(asked.substr(0, asked.find('\n')), typing.asked);
    }
}
