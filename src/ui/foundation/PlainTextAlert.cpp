#include "ui/foundation/PlainTextAlert.h"

#include <QLabel>
#include <QMessageBox>

namespace tallyro::ui {

void showAsPlainText(QMessageBox &alert)
{
    alert.setTextFormat(Qt::PlainText);
    // Qt makes the informative label when the text is first set, under this name.
    const QString informativeName = QStringLiteral("qt_msgbox_informativelabel");
    if (auto *informative = alert.findChild<QLabel *>(informativeName))
        informative->setTextFormat(Qt::PlainText);
}

} // namespace tallyro::ui
