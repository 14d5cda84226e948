#pragma once

#include "WalkTestTree.h"

#include <QByteArray>

#include <vector>

namespace tallyro::history {

// Folders below a test tree's root that the unused user (UnprivilegedChild.h) cannot
// read once locked, each for its own reason. Each holds "a.txt" (10 bytes) and
// "sub/b.txt" (20 bytes).
struct LockedFolder {
    QByteArray name;
    int mode = 0;
    bool isWalkersOwn = false; // else root's
};

// By name, as walks report them.
const std::vector<LockedFolder> &lockedFolders();

// Writes the folders, readable by everyone.
void writeLockedFolders(WalkTestTree &tree);
// Gives each folder its mode and owner.
void lockFolders(WalkTestTree &tree);
// Makes each folder readable by everyone again.
void unlockFolders(WalkTestTree &tree);

} // namespace tallyro::history
