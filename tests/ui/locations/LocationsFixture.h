#pragma once

#include "../../app/LifecycleFixture.h"
#include "../../app/ModelTestSupport.h"

#include "ui/locations/FolderChooser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>


namespace tallyro::ui {

// Answers the folder chooser as a person would, in order; a cancelled chooser when no
// answer is left.
class ScriptedChooser final : public FolderChooser {
public:
    QStringList answers;
    QStringList messages;

    std::optional<QString> chooseDirectory(QWidget *, const QString &,
                                           const QString &message) override
    {
        messages << message;
        if (answers.isEmpty())
            return std::nullopt;
        return answers.takeFirst();
    }
};

// A model over a real history on the fake drive "Test" at a temporary folder.
class LocationsFixture : public app::LifecycleFixture {
protected:
    std::unique_ptr<app::AppModel> openModel(const std::vector<history::LocationRecord> &records,
                                             bool withStartingPoints)
    {
        seed([&](history::SQLiteConnection &connection) {
            for (const history::LocationRecord &record : records)
                insert(connection, record, withStartingPoints);
        });
        std::unique_ptr<app::AppModel> model = makeModel();
        await(model->launch());
        EXPECT_TRUE(model->isHistoryOpen());
        return model;
    }

    QString makeFolder(const QString &relativePath) const
    {
        EXPECT_TRUE(QDir(m_folder.path()).mkpath(relativePath));
        return m_folder.filePath(relativePath);
    }

    // A location record at a folder that exists on disk.
    history::LocationRecord existingFolder(const QString &name) const
    {
        history::LocationRecord record = folderRecord(name);
        record.path = makeFolder(name);
        record.scanPath = record.path;
        record.name = QFileInfo(record.path).fileName();
        return record;
    }

    static bool waitFor(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(condition, 60'000);
    }

    // The dialog of that name that shows over `page`, once it shows.
    static QMessageBox *dialog(QWidget &page, const char *name)
    {
        QMessageBox *found = nullptr;
        waitFor([&] {
            found = page.findChild<QMessageBox *>(QString::fromLatin1(name));
            return found != nullptr;
        });
        return found;
    }

    // Presses the dialog's button of that title, as a person would.
    static void press(QMessageBox &box, const QString &title)
    {
        for (QAbstractButton *button : box.buttons()) {
            if (button->text() == title) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << title.toStdString();
    }

    ScriptedChooser m_chooser;
};

} // namespace tallyro::ui
