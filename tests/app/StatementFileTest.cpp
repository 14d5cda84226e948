// The statement writer on real folders: names up to the file system's limit, and the
// sentence for each cause of a failed save, which leaves nothing behind.
#include "TestFiles.h"

#include "app/StatementFileError.h"
#include "app/StatementRun.h"
#include "app/StatementWriter.h"
#include "app/StorageStatement.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <grp.h>
#include <optional>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace tallyro;
using namespace tallyro::app;
using namespace tallyro::app::testing;

namespace {

// "." + "." + a UUID + ".partial": what the hidden name adds to the destination's name.
constexpr qsizetype hiddenNameExtra = 46;

// A name of exactly `bytes` bytes ending in ".csv": ASCII, or three-byte characters from
// the start with ASCII filling the rest, so that a cut by bytes would split a character.
QByteArray nameOfBytes(qsizetype bytes, bool multiByte)
{
    const QByteArray character = multiByte ? QByteArray("\xE6\x96\x87") : QByteArray("a");
    const qsizetype room = bytes - 4;
    QByteArray name = character.repeated(room / character.size());
    name += QByteArray(room - name.size(), 'x');
    return name + ".csv";
}

// The folder's entries as the bytes the file system holds.
std::vector<QByteArray> rawEntries(const QByteArray &folder)
{
    std::vector<QByteArray> names;
    DIR *directory = ::opendir(folder.constData());
    if (directory == nullptr)
        return names;
    while (const dirent *entry = ::readdir(directory)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(directory);
    std::sort(names.begin(), names.end());
    return names;
}

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

history::FileChange row(std::int64_t id)
{
    history::FileChange change;
    change.id = id;
    change.folder = {QStringLiteral("Client A")};
    change.name = QStringLiteral("file %1.bin").arg(id);
    change.byteDelta = id;
    change.observedAt = QDateTime(QDate(2025, 3, 7), QTime(13, 5, 9), Qt::UTC);
    change.day = history::LocalDay{2025, 3, 7};
    return change;
}

// How a save ended: the error's number and sentence, or 0 and nothing when it succeeded.
struct Outcome {
    int errorNumber = 0;
    QString description;
};

// Saves a statement of rowCount rows as the export run does.
Outcome save(const QString &destination, int rowCount)
{
    StatementRun::Request request;
    request.destination = destination;
    const history::CancellationFlag cancellation;
    try {
        StatementRun::write(
            request,
            [rowCount](const history::HistoryStore::ChangeVisitor &visit) {
                for (int id = 0; id < rowCount; ++id)
                    visit(row(id));
            },
            cancellation);
    } catch (const StatementFileError &error) {
        return {error.errorNumber(), error.description()};
    }
    return {};
}

// The same save in a child process that runs as an unprivileged user where the test runs as
// root (root writes anywhere); none when the child could not drop its rights.
std::optional<Outcome> saveAsUnprivilegedUser(const QString &destination, int rowCount)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const gid_t nobody = 65534;
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(3);
        const Outcome outcome = save(destination, rowCount);
        const QByteArray report =
            QByteArray::number(outcome.errorNumber) + '\n' + outcome.description.toUtf8();
        const bool sent = ::write(channel[1], report.constData(), report.size()) == report.size();
        ::_exit(sent ? 0 : 4);
    }
    ::close(channel[1]);
    QByteArray report;
    char block[512];
    for (ssize_t got; (got = ::read(channel[0], block, sizeof block)) > 0;)
        report.append(block, got);
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)
        || WEXITSTATUS(status) != 0)
        return std::nullopt;
    const qsizetype lineEnd = report.indexOf('\n');
    return Outcome{report.left(lineEnd).toInt(), QString::fromUtf8(report.mid(lineEnd + 1))};
}

// Expects the outcome to be the cause's error with its sentence, and the destination's
// folder to hold exactly what it held before the save.
void expectFailure(const Outcome &outcome, int errorNumber, const QString &sentence,
                   const QStringList &entriesBefore, const QString &folder)
{
    EXPECT_EQ(outcome.errorNumber, errorNumber);
    EXPECT_EQ(outcome.description, sentence);
    EXPECT_EQ(folderEntries(folder), entriesBefore) << "no hidden file may be left";
}

// A small tmpfs on a new folder for the test's lifetime.
class SmallDrive {
public:
    SmallDrive(const QString &mountPoint, const char *options)
        : m_mountPoint(QFile::encodeName(mountPoint))
    {
        m_mounted = QDir().mkdir(mountPoint)
            && ::mount("tmpfs", m_mountPoint.constData(), "tmpfs", 0, options) == 0;
    }
    ~SmallDrive()
    {
        if (m_mounted)
            ::umount(m_mountPoint.constData());
    }
    SmallDrive(const SmallDrive &) = delete;
    SmallDrive &operator=(const SmallDrive &) = delete;

    bool isMounted() const { return m_mounted; }
    bool makeReadOnly()
    {
        return ::mount(nullptr, m_mountPoint.constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                       nullptr)
            == 0;
    }
    // Writes a filler file until the drive has no block left.
    bool fill()
    {
        QFile filler(QFile::decodeName(m_mountPoint) + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        return true;
    }

private:
    QByteArray m_mountPoint;
    bool m_mounted = false;
};

const QString existing = QStringLiteral("Tallyro-2025-03-07.csv");

} // namespace

TEST(StatementWriter, SavesNamesUpToTheFileSystemLimit)
{
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.path());
    const long limit = ::pathconf(path.constData(), _PC_NAME_MAX);
    if (limit < 255)
        GTEST_SKIP() << "the temporary folder's file system takes names of " << limit
                     << " bytes only";
    const StorageStatement::Cell cell{QStringLiteral("one row")};
    const QByteArray expected = "\xEF\xBB\xBF" + StorageStatement::headerLine().toUtf8()
        + StorageStatement::line({cell}).toUtf8();
    for (const bool multiByte : {false, true}) {
        for (const qsizetype bytes : {200, 209, 210, 250, 255}) {
            SCOPED_TRACE(::testing::Message() << bytes << " bytes, multi-byte " << multiByte);
            const QByteArray name = nameOfBytes(bytes, multiByte);
            ASSERT_EQ(name.size(), bytes);
            const QString destination = QFile::decodeName(path + '/' + name);
            StatementWriter writer(destination);
            const std::vector<QByteArray> during = rawEntries(path);
            ASSERT_EQ(during.size(), 1u);
            const QByteArray &hidden = during.front();
            EXPECT_LE(hidden.size(), limit);
            EXPECT_TRUE(isValidUtf8(hidden)) << "cut inside a character";
            EXPECT_TRUE(hidden.startsWith('.'));
            EXPECT_TRUE(hidden.endsWith(".partial"));
            const qsizetype uuidStart = hidden.size() - 44;
            EXPECT_EQ(hidden[uuidStart - 1], '.');
            EXPECT_FALSE(QUuid::fromString(QLatin1String(hidden.mid(uuidStart, 36))).isNull());
            const QByteArray kept = hidden.mid(1, hidden.size() - hiddenNameExtra);
            EXPECT_TRUE(name.startsWith(kept));
            if (bytes + hiddenNameExtra <= limit)
                EXPECT_EQ(kept, name) << "the whole name where it fits";
            else
                EXPECT_GT(hidden.size(), limit - 3) << "cut by more than one character";
            writer.append({cell});
            writer.finish();
            EXPECT_EQ(rawEntries(path), std::vector<QByteArray>{name});
            EXPECT_EQ(contents(destination), expected);
            ASSERT_TRUE(QFile::remove(destination));
        }
    }
}

TEST(StatementFileError, FolderWithoutWritePermissionIsAPermissionProblem)
{
    QTemporaryDir folder;
    const QString locked = folder.filePath("locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    ASSERT_TRUE(writeFile(locked + u'/' + existing, "keep me"));
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                      | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    QFile::setPermissions(folder.path(), QFile::permissions(folder.path()) | QFile::ExeOther);
    const QStringList before = folderEntries(locked);
    const std::optional<Outcome> outcome = saveAsUnprivilegedUser(locked + u'/' + existing, 10);
    if (!outcome)
        GTEST_SKIP() << "cannot save as an unprivileged user in a child process";
    expectFailure(*outcome, EACCES,
                  "You don't have permission to save the file \u201cTallyro-2025-03-07.csv\u201d "
                  "in the folder \u201clocked\u201d.",
                  before, locked);
    EXPECT_EQ(contents(locked + u'/' + existing), "keep me");
}

TEST(StatementFileError, ReadOnlyOrFullDriveSaysSo)
{
    struct Case {
        const char *mountOptions;
        // Turns the drive, which already holds the destination, into the situation.
        bool (SmallDrive::*prepare)();
        int rowCount;
        int errorNumber;
        QString sentence;
    };
    const Case cases[] = {
        {"size=1m", &SmallDrive::makeReadOnly, 10, EROFS,
         "The folder \u201cReports\u201d is on a read-only drive."},
        // Enough rows to pass the writer's buffer, so blocks are written to the full drive.
        {"size=256k", &SmallDrive::fill, 5000, ENOSPC,
         "The drive of the folder \u201cReports\u201d is full, or your disk quota is used up."},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.sentence.toStdString());
        QTemporaryDir folder;
        const QString reports = folder.filePath("Reports");
        SmallDrive drive(reports, testCase.mountOptions);
        if (!drive.isMounted())
            GTEST_SKIP() << "mounting a tmpfs needs root";
        const QString destination = reports + u'/' + existing;
        ASSERT_TRUE(writeFile(destination, "keep me"));
        ASSERT_TRUE((drive.*testCase.prepare)());
        const QStringList before = folderEntries(reports);
        expectFailure(save(destination, testCase.rowCount), testCase.errorNumber,
                      testCase.sentence, before, reports);
        EXPECT_EQ(contents(destination), "keep me");
    }
}

TEST(StatementFileError, AFolderThatIsGoneOrTakesNoFilesSaysWhich)
{
    QTemporaryDir folder;
    const QString gone = folder.filePath("gone");
    ASSERT_TRUE(QDir().mkdir(gone));
    ASSERT_TRUE(QDir().rmdir(gone));
    expectFailure(save(gone + u'/' + existing, 10), ENOENT,
                  "The folder \u201cgone\u201d no longer exists.", {}, folder.path());

    // The kernel's own folders are there, yet refuse every new file as if they were not.
    const QString kernelFolder = QStringLiteral("/proc/sys");
    const QStringList before = folderEntries(kernelFolder);
    expectFailure(save(kernelFolder + u'/' + existing, 10), EOPNOTSUPP,
                  "Files can't be written in the folder \u201csys\u201d.", before,
                  kernelFolder);
}

TEST(StatementFileError, NameTooLongForTheDriveSaysSo)
{
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.path());
    const long limit = ::pathconf(path.constData(), _PC_NAME_MAX);
    const QByteArray name = nameOfBytes(limit + 1, false);
    expectFailure(save(QFile::decodeName(path + '/' + name), 10), ENAMETOOLONG,
                  QStringLiteral("The name \u201c%1\u201d is too long for the drive of the "
                                 "folder \u201c%2\u201d.")
                      .arg(QString::fromLatin1(name), QFileInfo(folder.path()).fileName()),
                  {}, folder.path());
}
