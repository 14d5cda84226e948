#pragma once

#include <QCoreApplication>
#include <QString>

#include <vector>

namespace tallyro::app {
class AppModel;
}

namespace tallyro::shell {

// What the "Storage checks" tab shows, worked out from the model.
struct CheckSettingsContent {
    struct Interval {
        int minutes = 0;
        QString title;
    };

    bool checksAutomatically = false;
    bool automaticEnabled = false;
    bool intervalEnabled = false;
    std::vector<Interval> intervals;
    QString includedLocations;
    QString scheduleFooter;
    QString miniWindowButton;
    // The button's words and what they act on, for a screen reader and for voice control.
    QString miniWindowSpoken;

    static CheckSettingsContent make(bool checksPaused, std::size_t activeLocations,
                                     bool miniWindowVisible);
    static CheckSettingsContent of(app::AppModel &model);

    // Declared last: the macro leaves the members after it private.
    Q_DECLARE_TR_FUNCTIONS(CheckSettingsContent)
};

} // namespace tallyro::shell
