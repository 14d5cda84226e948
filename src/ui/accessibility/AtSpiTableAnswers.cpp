/*
 * Answers on Qt's behalf only the table requests that name a cell the table lacks. The row and
 * column arguments are checked against the table's counts and against a cell Qt can give. Where no
 * such cell is found, the program answers false, 0 or the not-found list. Any other request
 * returns no answer and so goes on to Qt.
 */
#include "ui/accessibility/AtSpiTableAnswers.h"

#include <QAccessible>

namespace tallyro::ui {

namespace {

// A cell counts only where both numbers are in range and the table gives an interface for it; the
// range checks come first, so cellAt is never asked about a negative or too-large position.
bool hasCell(QAccessibleTableInterface &table, int row, int column)
{
    return row >= 0 && column >= 0 && row < table.rowCount() && column < table.columnCount()
        && table.cellAt(row, column);
}

// What Qt answers for an index it finds no cell at: not found, at no row or column.
const QVariantList noCellAtIndex{false, -1, -1, -1, -1, false};

} // namespace

AtSpiAnswer answerTableRequest(const AtSpiRequest &request)
{
    QAccessibleTableInterface *table = request.target.tableInterface();
    if (!table || request.interfaceName != QLatin1String("org.a11y.atspi.Table"))
        return std::nullopt;
    const QString &member = request.member;
    const QVariantList &arguments = request.arguments;

    if (member == QLatin1String("GetRowExtentAt") || member == QLatin1String("GetColumnExtentAt")
        || member == QLatin1String("IsSelected")) {
        // All three take a row and a column as their first two arguments; a cell that is there
        // leaves the request to Qt.
        if (hasCell(*table, arguments.at(0).toInt(), arguments.at(1).toInt()))
            return std::nullopt;
        if (member == QLatin1String("IsSelected"))
            return QVariantList{false};
        return QVariantList{0};
    }
    if (member == QLatin1String("GetRowColumnExtentsAtIndex")) {
        const int index = arguments.at(0).toInt();
        const int columns = table->columnCount();
        // The index counts cells row by row: with 3 columns, index 7 is row 2, column 1. A table
        // with no columns has no cell at any index, and the check keeps the division from dividing
        // by zero.
        if (index >= 0 && columns > 0 && hasCell(*table, index / columns, index % columns))
            return std::nullopt;
        return noCellAtIndex;
    }
    return std::nullopt;
}

} // namespace tallyro::ui
