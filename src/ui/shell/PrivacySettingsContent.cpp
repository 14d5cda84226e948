#include "ui/shell/PrivacySettingsContent.h"

#include "app/AppModel.h"
#include "ui/shell/ShellText.h"
#include "ui/shell/UpdateTexts.h"

namespace tallyro::shell {

PrivacySettingsContent PrivacySettingsContent::make(const State &state)
{
    PrivacySettingsContent content;
    content.statements.push_back(
        shellText("Your file names and storage history stay on this Mac."));
    if (state.updateCheckStatement)
        content.statements.push_back(*state.updateCheckStatement);
    content.statements.push_back(
        shellText("Tallyro records file sizes, dates, and paths. It never reads file contents. "
                  "The history isn't encrypted; it's protected by your Mac account like your "
                  "other files."));
    content.exportEnabled = state.canExport;
    for (const history::LocationRecord &record : state.activeRecords)
        content.access.push_back({record.name, accessText(record, state.unreadable)});
    content.noLocations = shellText("No locations included yet.");
    if (state.isExample)
        content.exampleNote =
            shellText("Example history \u2014 your files haven't been scanned.");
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
    case history::LocationStatus::disconnected: return shellText("Disconnected");
    case history::LocationStatus::needsAccess: return shellText("Needs access");
    default: break;
    }
    const auto listed = unreadable.find(record.id);
    const std::size_t count = listed == unreadable.end() ? 0 : listed->second.size();
    if (count == 0)
        return shellText("Full access");
    return (count == 1 ? shellText("%1 folder couldn't be read")
                       : shellText("%1 folders couldn't be read"))
        .arg(count);
}

} // namespace tallyro::shell
