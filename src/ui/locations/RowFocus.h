#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class QWidget;

namespace tallyro::ui {

// The control of a row that has its window's keyboard, named by the row's identifier and its
// own, which a rebuilt row keeps while its texts change (a status, a folder chosen again),
// and by its place among the rows that hold a control of that name. Read from the window
// rather than the application, so that it also holds while a dialog over the window has the
// keyboard.
class RowFocus {
public:
    // The row control within `view` that has the keyboard of its window; none when the
    // keyboard is elsewhere or on a control of no named row.
    static std::optional<RowFocus> within(const QWidget &view);

    // Gives the keyboard to the same control of the same row within `view`; when that row is
    // gone (its location no longer checked), to the same control of the row now in its place,
    // or of the last row.
    void restoreIn(const QWidget &view) const;

private:
    RowFocus(QString row, QString control, qsizetype place);

    QString m_row;
    QString m_control;
    qsizetype m_place;
};

} // namespace tallyro::ui
