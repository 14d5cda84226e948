#include "LockedFolders.h"

#include "UnprivilegedChild.h"

namespace tallyro::history {

const std::vector<LockedFolder> &lockedFolders()
{
    static const std::vector<LockedFolder> folders{
        {"enterable", 0311, false},  // entered, not listed
        {"listable", 0744, false},   // listed, not entered
        {"none", 0000, true},        // neither, even by its owner
        {"ownListable", 0644, true}, // listed, not entered, by its owner ("chmod -R 644")
        {"private", 0700, false},    // someone else's
    };
    return folders;
}

void writeLockedFolders(WalkTestTree &tree)
{
    for (const LockedFolder &folder : lockedFolders()) {
        tree.write(folder.name + "/a.txt", 10);
        tree.write(folder.name + "/sub/b.txt", 20);
    }
}

void lockFolders(WalkTestTree &tree)
{
    for (const LockedFolder &folder : lockedFolders())
        tree.setAccess(folder.name, folder.mode, folder.isWalkersOwn ? unusedUserID() : 0);
}

void unlockFolders(WalkTestTree &tree)
{
    for (const LockedFolder &folder : lockedFolders())
        tree.setAccess(folder.name, 0755, 0);
}

} // namespace tallyro::history
