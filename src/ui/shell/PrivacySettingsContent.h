#pragma once

#include "history/LocationID.h"
#include "history/LocationRecord.h"
#include "history/UnreadableFolder.h"

#include <QCoreApplication>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace tallyro::app {
class AppModel;
}

namespace tallyro::shell {

// What the "Privacy & data" tab shows, worked out from the model.
struct PrivacySettingsContent {
    struct Access {
        QString name;
        QString access;

        bool operator==(const Access &) const = default;
    };

    // The statements of the first section, in order.
    std::vector<QString> statements;
    bool exportEnabled = false;
    // One row per active location; empty when there is none.
    std::vector<Access> access;
    QString noLocations;
    // Only while the example history shows.
    std::optional<QString> exampleNote;

    struct State {
        std::vector<history::LocationRecord> activeRecords;
        std::map<history::LocationID, std::vector<history::UnreadableFolder>> unreadable;
        bool canExport = false;
        bool isExample = false;
        // None while updates are unavailable.
        std::optional<QString> updateCheckStatement;
    };

    static PrivacySettingsContent make(const State &state);
    static State stateOf(app::AppModel &model);
    // What Tallyro may read at one location.
    static QString accessText(const history::LocationRecord &record,
                              const std::map<history::LocationID,
                                             std::vector<history::UnreadableFolder>> &unreadable);

    // Declared last: the macro leaves the members after it private.
    Q_DECLARE_TR_FUNCTIONS(PrivacySettingsContent)
};

} // namespace tallyro::shell
