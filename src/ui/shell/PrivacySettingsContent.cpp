/*
 * Turns a snapshot of the model into the texts of the "Privacy & data" tab, so that
 * PrivacySettings only places them. stateOf gathers the snapshot, and make builds the statements,
 * access rows and example note from it. accessText words one location's access from its status and
 * its count of unreadable folders.
 */
#include "ui/shell/PrivacySettingsContent.h"

#include "app/AppModel.h"
#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"
#include "ui/shell/UpdateTexts.h"

namespace tallyro::shell {

PrivacySettingsContent PrivacySettingsContent::make(const State &state)
{
    PrivacySettingsContent content;
    content.statements.push_back(
        tr("Your file names and storage history stay on this computer."));
    // The optional update statement sits between the two fixed ones, so statements holds two or
    // three entries.
    if (state.updateCheckStatement)
        content.statements.push_back(*state.updateCheckStatement);
    content.statements.push_back(
        tr("Tallyro records file sizes, dates, and paths. It never reads file contents. "
           "The history isn't encrypted; it's protected by your user account like your "
           "other files."));
    content.exportEnabled = state.canExport;
    for (const history::LocationRecord &record : state.activeRecords)
        content.access.push_back({ui::isolatedName(ui::oneLineName(record.name)),
                                  accessText(record, state.unreadable)});
    content.noLocations = tr("No locations included yet.");
    if (state.isExample)
        content.exampleNote =
            tr("Example history \u2014 your files haven't been scanned.");
    return content;
}

PrivacySettingsContent::State PrivacySettingsContent::stateOf(app::AppModel &model)
{
    using Kind = app::AppMode::Kind;
    return {model.activeRecords(), model.unreadable(),
            model.mode().is(Kind::tracking) || model.mode().is(Kind::example),
            model.history().isExample, UpdateTexts::checkStatement(model.updates())};
}

QString PrivacySettingsContent::accessText(
    const history::LocationRecord &record,
    const std::map<history::LocationID, std::vector<history::UnreadableFolder>> &unreadable)
{
    switch (record.status) {
    case history::LocationStatus::disconnected: return tr("Disconnected");
    case history::LocationStatus::needsAccess: return tr("Needs access");
    default: break;
    }
    // Only other statuses get here. A location missing from the map counts as zero: 3 listed
    // folders give "3 folders couldn't be read", and 1 gives the singular wording.
    const auto listed = unreadable.find(record.id);
    const std::size_t count = listed == unreadable.end() ? 0 : listed->second.size();
    if (count == 0)
        return tr("Full access");
    return (count == 1 ? tr("%1 folder couldn't be read")
                       : tr("%1 folders couldn't be read"))
        .arg(count);
}

} // namespace tallyro::shell
