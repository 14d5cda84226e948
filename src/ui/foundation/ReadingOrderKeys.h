#pragma once

#include <QObject>

namespace tallyro::ui {

// Makes Tab and Shift+Tab follow the reading order in every window of the program, however
// and whenever its rows were made: Qt's own chain follows the order of creation, so rows
// rebuilt after a change of day would go to its end. Installed once on the application.
class ReadingOrderKeys : public QObject
{
    Q_OBJECT

public:
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace tallyro::ui
