/*
 * Turns each example change into a measured FileChange with a signed byte delta and the next id.
 */
#include "example/ExampleHistoryBuilder.h"

namespace tallyro::example::ExampleHistory {

void Builder::append(const history::LocationID &location, std::vector<QString> folder,
                     QString name, history::ChangeAction action, std::int64_t size,
                     const QDateTime &observedAt)
{
    using history::ChangeAction;
    // added and grew count positive, any other action negative: shrinking by 500 bytes stores
    // -500.
    const bool grows = action == ChangeAction::added || action == ChangeAction::grew;
    changes.push_back(history::FileChange{nextID, location, std::move(folder), std::move(name),
                                          action, history::ChangeSource::measured,
                                          grows ? size : -size, observedAt,
                                          history::LocalDay::fromDate(observedAt, calendar), 1});
    // Ids follow the order of append calls, counting up from the builder's start value.
    ++nextID;
}

} // namespace tallyro::example::ExampleHistory
