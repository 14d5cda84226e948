#pragma once

#include <QObject>
#include <QPointer>

class QMessageBox;
class QWidget;

namespace tallyro::ui {

class LocationAdder;

// Shows the adder's replacement confirmation and its notice as window-modal dialogs over the
// page, one at a time; closing a dialog by any means clears what it showed.
class LocationAdderAlerts final : public QObject {
    Q_OBJECT
public:
    static constexpr const char *confirmationName = "replacementConfirmation";
    static constexpr const char *noticeName = "locationNotice";

    // The adder must outlive the alerts, which are a child of `page`.
    LocationAdderAlerts(LocationAdder &adder, QWidget *page);

private:
    void present();
    void showConfirmation();
    void showNotice();

    LocationAdder &m_adder;
    QWidget *m_page;
    QPointer<QMessageBox> m_open;
};

} // namespace tallyro::ui
