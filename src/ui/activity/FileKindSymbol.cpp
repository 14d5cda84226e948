/*
 * Maps a file name to a symbol name by its last extension, ignoring case, and falls back to "doc"
 * when there is no extension or no group lists it.
 */
#include "ui/activity/FileKindSymbol.h"

#include <QStringList>

#include <array>
#include <utility>

namespace tallyro::ui {

QString fileKindSymbol(const QString &fileName)
{
    // Built once, on the first call, and searched in this order, so an extension in two groups
    // would take the earlier group's symbol.
    static const std::array<std::pair<QString, QStringList>, 7> kinds{{
        {u"film"_qs, {u"mov"_qs, u"mp4"_qs, u"braw"_qs, u"m4v"_qs}},
        {u"photo"_qs,
         {u"png"_qs, u"jpg"_qs, u"jpeg"_qs, u"heic"_qs, u"tif"_qs, u"tiff"_qs, u"psd"_qs,
          u"exr"_qs, u"ai"_qs}},
        {u"waveform"_qs, {u"mp3"_qs, u"m4a"_qs, u"wav"_qs, u"aiff"_qs}},
        {u"archivebox"_qs, {u"zip"_qs, u"xip"_qs, u"dmg"_qs, u"tar"_qs, u"gz"_qs}},
        {u"doc.richtext"_qs, {u"pdf"_qs}},
        {u"chevron.left.forwardslash.chevron.right"_qs,
         {u"js"_qs, u"mjs"_qs, u"ts"_qs, u"swift"_qs, u"o"_qs, u"swiftmodule"_qs, u"css"_qs,
          u"json"_qs}},
        {u"cylinder"_qs, {u"db"_qs, u"dat"_qs, u"wal"_qs}},
    }};
    // Only the part after the last slash is tested, so a dot in a folder name never counts:
    // "shots.v2/readme" has no extension and gets "doc".
    const QString lastComponent = fileName.section(u'/', -1);
    const qsizetype dot = lastComponent.lastIndexOf(u'.');
    // "Clip.MOV" gives "mov" and so "film"; a name ending in a dot gives an empty extension, which
    // skips the search.
    const QString extension = dot < 0 ? QString() : lastComponent.mid(dot + 1).toLower();
    if (!extension.isEmpty()) {
        for (const auto &[symbol, extensions] : kinds) {
            if (extensions.contains(extension))
                return symbol;
        }
    }
    return u"doc"_qs;
}

} // namespace tallyro::ui
