/*
 * Runs lupdate over the source tree into a temporary .ts template, gathers the text of every
 * source element once, and checks that set. One test requires a sizeable set containing none of a
 * list of platform words; the others require sample strings from the shell, from libraries without
 * widgets and from dialogs to be present, and one wording of the file manager to be absent. The
 * set is built on first use and shared by all tests in the process; a failed run records a failure
 * and leaves it empty.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// Every source text lupdate extracts from the sources, as translators get them.
QSet<QString> extractedSourceTexts()
{
    // The folder and the template inside it are removed when this function returns, after the
    // texts have been copied into the set.
    const QTemporaryDir folder;
    const QString templatePath = folder.filePath(QStringLiteral("tallyro.ts"));
    QProcess lupdate;
    // Merging the channels puts lupdate's error output into readAll for the failure message below.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // TALLYRO_LUPDATE and TALLYRO_SOURCE_DIR are string macros supplied by the build; '-locations
    // none' keeps file positions out of the template.
    lupdate.start(QStringLiteral(TALLYRO_LUPDATE),
                  {QStringLiteral("-recursive"), QStringLiteral("-locations"),
                   QStringLiteral("none"), QStringLiteral(TALLYRO_SOURCE_DIR),
                   QStringLiteral("-ts"), templatePath});
    // waitForFinished(-1) waits with no timeout; a crash or a nonzero exit code both count as
    // failure.
    if (!lupdate.waitForFinished(-1) || lupdate.exitCode() != 0) {
        ADD_FAILURE() << "lupdate failed: " << lupdate.readAll().toStdString();
        return {};
    }
    QFile file(templatePath);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "lupdate wrote no template";
        return {};
    }
    QSet<QString> texts;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        // Only source elements are kept, so translations and context names are skipped; a text
        // used in several contexts collapses into one set entry.
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"source")
            texts.insert(reader.readElementText());
    }
    // An XML error ends the loop early, so the set may be partial; the failure is recorded but the
    // partial set is still returned.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return texts;
}

const QSet<QString> &sourceTexts()
{
    // A function-local static: lupdate runs once per process, for whichever test asks first, and
    // an empty result from a failed run stays cached for the rest.
    static const QSet<QString> texts = extractedSourceTexts();
    return texts;
}

TEST(SourceTextsTest, NoTextNamesTheOriginalPlatform)
{
    // The floor of 400 keeps a near-empty extraction from letting the pattern check below pass
    // with nothing to check.
    ASSERT_GT(sourceTexts().size(), 400);
    // Word boundaries with case-insensitive matching: a listed word embedded in a longer word,
    // such as "mac" inside "machine", does not match, but the word standing alone in any case
    // does.
    const QRegularExpression platformWords(
        QStringLiteral("\\b(Finder|Mac|this Mac|menu bar|System Settings|macOS|iCloud|"
                       "Time Machine|Spotlight|Login Items)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &text : sourceTexts())
        EXPECT_FALSE(platformWords.match(text).hasMatch()) << text.toStdString();
}

TEST(SourceTextsTest, TextsOfEveryKindOfCallAreExtracted)
{
    // One text each from the shell's settings and tray, the helpers that once translated
    // out of lupdate's sight, option lists, byte units, errors and dialogs.
    const char *const expected[] = {
        "Your file names and storage history stay on this computer.",
        "Show in File Manager",
        "Checks paused.",
        "Tallyro, today %1",
        "Not checked yet",
        "Files Tallyro checks",
        "Other volumes that share this drive.",
        "By folder",
        "Growth",
        "%1 KB",
        "no change",
        "Keep on top",
        "Export Statement",
        "Open at login isn't available here.",
        "Tracked files total %1 on %2.",
    };
    // Each missing text is reported on its own, so every gap shows in a single run.
    for (const char *text : expected)
        EXPECT_TRUE(sourceTexts().contains(QString::fromUtf8(text))) << text;
}

TEST(SourceTextsTest, TextsOfLibrariesWithoutWidgetsAreExtracted)
{
    // Composed away from any window: the capacity line, the reasons a check or the history
    // failed, the login item's problems, and the marker of the interface's direction.
    const char *const expected[] = {
        "%1 used of %2 \u00B7 %3 free",
        "%1 used of %2 \u00B7 %3 free + %4 purgeable",
        "The folder is missing.",
        "Access to the folder was denied.",
        "This history was saved by a newer version of Tallyro.",
        "SQLite error %1: %2",
        "Tallyro can't be opened at login: the program %1 no longer exists.",
        "The folder %1 couldn't be created.",
        "Also estimated from file dates for locations Tallyro wasn't checking yet: about %1 "
        "in %2 files. Not included above.",
        "LTR",
    };
    // fromUtf8 turns the UTF-8 bytes of the middle dot in the literals into the single character
    // the parsed template holds.
    for (const char *text : expected)
        EXPECT_TRUE(sourceTexts().contains(QString::fromUtf8(text))) << text;
}

TEST(SourceTextsTest, TheFileManagerIsNamedAlikeOnButtonsSideBySide)
{
    // Both button titles must use the same capitalised "File Manager" wording.
    for (const char *title : {"Reveal in File Manager", "Open %1 in File Manager"})
        EXPECT_TRUE(sourceTexts().contains(QString::fromUtf8(title))) << title;
    // The lowercase wording must not appear, so buttons shown side by side never name the file
    // manager two ways.
    EXPECT_FALSE(sourceTexts().contains(QStringLiteral("Open %1 in the file manager")));
}

} // namespace
