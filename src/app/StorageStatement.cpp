#include "app/StorageStatement.h"

#include "history/NameBytes.h"

namespace tallyro::app::StorageStatement {

namespace {

const QString lineEnd = QStringLiteral("\r\n");

// Spreadsheets read a cell starting with one of these as a formula or a control.
bool needsFormulaGuard(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t'
        || first == u'\r';
}

bool needsQuoting(const QString &text)
{
    for (const QChar character : text) {
        if (character == u',' || character == u'"' || character == u'\n' || character == u'\r')
            return true;
    }
    return false;
}

QString escapeText(const QString &text)
{
    QString guarded = needsFormulaGuard(text) ? u'\'' + text : text;
    if (!needsQuoting(guarded))
        return guarded;
    guarded.replace(u'"', QStringLiteral("\"\""));
    return u'"' + guarded + u'"';
}

QString actionText(history::ChangeAction action)
{
    switch (action) {
    case history::ChangeAction::added:
        return QStringLiteral("Added");
    case history::ChangeAction::grew:
        return QStringLiteral("Grew");
    case history::ChangeAction::shrank:
        return QStringLiteral("Shrank");
    case history::ChangeAction::removed:
        return QStringLiteral("Removed");
    }
    return {};
}

QString sourceText(history::ChangeSource source, bool isExample)
{
    const bool estimated = source == history::ChangeSource::estimated;
    if (isExample)
        return estimated ? QStringLiteral("Example estimate") : QStringLiteral("Example");
    return estimated ? QStringLiteral("Estimated") : QStringLiteral("Measured");
}

bool isSingleFile(const history::FileChange &change)
{
    return change.fileCount < 2 && !change.name.isEmpty();
}

// A path below the location, given as bytes, joined to the location's path. Bytes that are
// UTF-8 are written as they are. Others are written visibly (escapedBytes), after a "."
// component that no path written as it is holds (stored location paths are clean, and a walk
// never reads a "." name): such a path never equals another file's, and says its bytes exactly.
QString joinedPath(const QByteArray &below, const history::TrackedLocation *location)
{
    const QString escaped = history::escapedBytes(below);
    std::vector<QString> components;
    if (!escaped.isNull())
        components = {u"."_qs, escaped};
    else if (!below.isEmpty())
        components = {QString::fromUtf8(below)};
    if (location)
        return location->joinedPath(components);
    return QStringList(components.begin(), components.end()).join(u'/');
}

// A single file's path ends with its name; a roll-up stays at its folder.
QString pathText(const history::FileChange &change, const history::TrackedLocation *location)
{
    QByteArray below = change.folderOnDisk();
    if (isSingleFile(change))
        below += (below.isEmpty() ? QByteArray() : QByteArray("/")) + change.nameOnDisk();
    return joinedPath(below, location);
}

// A name that is not UTF-8 is written visibly, as in its path.
QString fileText(const history::FileChange &change)
{
    if (isSingleFile(change)) {
        const QString escaped = history::escapedBytes(change.name.bytes());
        if (!escaped.isNull())
            return escaped;
    }
    return change.displayName();
}

} // namespace

const QStringList &columns()
{
    static const QStringList names{
        QStringLiteral("Date"),     QStringLiteral("Observed at"),
        QStringLiteral("File"),     QStringLiteral("Folder"),
        QStringLiteral("Path"),     QStringLiteral("Change in bytes"),
        QStringLiteral("Action"),   QStringLiteral("Location"),
        QStringLiteral("Source"),   QStringLiteral("Files"),
    };
    return names;
}

QString escape(const Cell &cell)
{
    if (const auto *number = std::get_if<std::int64_t>(&cell))
        return QString::number(*number);
    return escapeText(std::get<QString>(cell));
}

QString headerLine()
{
    std::vector<Cell> cells(columns().begin(), columns().end());
    return line(cells);
}

QString line(const std::vector<Cell> &cells)
{
    QString text;
    for (std::size_t index = 0; index < cells.size(); ++index) {
        if (index > 0)
            text += u',';
        text += escape(cells[index]);
    }
    return text + lineEnd;
}

QString observedAtText(const QDateTime &instant, const QTimeZone &zone)
{
    if (!instant.isValid())
        return {};
    const QDateTime local = instant.toTimeZone(zone);
    QString text = local.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    const int offsetSeconds = local.offsetFromUtc();
    if (offsetSeconds == 0)
        return text + u'Z';
    const int magnitude = std::abs(offsetSeconds) / 60;
    text += offsetSeconds < 0 ? u'-' : u'+';
    text += QStringLiteral("%1%2")
                .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
                .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
    return text;
}

std::vector<Cell> row(const history::FileChange &change, const history::TrackedLocation *location,
                      bool isExample, const QTimeZone &zone)
{
    const bool estimated = change.source == history::ChangeSource::estimated;
    return {
        change.day.description(),
        estimated ? QString() : observedAtText(change.observedAt, zone),
        fileText(change),
        joinedPath(change.folderOnDisk(), location),
        pathText(change, location),
        change.byteDelta,
        actionText(change.action),
        location ? location->name : QStringLiteral("Removed location"),
        sourceText(change.source, isExample),
        change.fileCount,
    };
}

QString fileName(history::LocalDay lastDay, bool isExample)
{
    const QString prefix =
        isExample ? QStringLiteral("Tallyro-example-") : QStringLiteral("Tallyro-");
    return prefix + lastDay.description() + QStringLiteral(".csv");
}

} // namespace tallyro::app::StorageStatement
