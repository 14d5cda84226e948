#pragma once

namespace tallyro::history {

// Why a check saw nothing below a path, as the unreadable_folders table stores it. Each keeps
// the inventory's files there and lets new ones in unrecorded at the next check; only
// unreadable folders are the user's to see.
enum class UnseenReason : int {
    unreadable = 0,
    permission = 1, // unreadable for lack of permission
    cloudOnly = 2,
    coveredByMount = 3, // hidden below a mount point
};

} // namespace tallyro::history
