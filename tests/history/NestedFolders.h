#pragma once

#include <QByteArray>

namespace tallyro::history {

// A chain of folders "d", each inside the one before, below a folder, and a one-byte file
// "f" in each of them: paths far longer than the system takes whole, so the chain is made
// and removed one folder at a time.
class NestedFolders {
public:
    NestedFolders(const QByteArray &folder, int levels);
    ~NestedFolders();
    NestedFolders(const NestedFolders &) = delete;
    NestedFolders &operator=(const NestedFolders &) = delete;

    // The file's path at a level (1 for the outermost folder) below the folder.
    static QByteArray filePath(int level);

private:
    const QByteArray m_folder;
};

} // namespace tallyro::history
