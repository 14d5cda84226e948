/*
 * Builds a row's identity string from its folder reference or its file id.
 */
#include "ui/activity/ExplorerRow.h"

#include <QStringList>

namespace tallyro::ui {

QString ExplorerRow::identity() const
{
    if (const history::FolderSummary *summary = folder()) {
        const QStringList components(summary->ref.components.begin(),
                                     summary->ref.components.end());
        // The "d:" and "f:" prefixes keep a folder's identity apart from a file's, even when the
        // rest of the text matches.
        return u"d:"_qs + summary->ref.locationID.rawValue + u'/' + components.join(u'/');
    }
    return u"f:"_qs + QString::number(file()->id);
}

} // namespace tallyro::ui
