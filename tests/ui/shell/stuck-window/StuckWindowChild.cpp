// Takes a history and watches the requests to end as the program does, then waits on its
// first thread for a file system that never answers, as a file dialog does when the path of
// a share that stopped answering is typed; it writes "waiting" first. Arguments: the data
// folder, a path on that file system.
#include "HistoryClaim.h"

#include "app/AppModel.h"
#include "app/LaunchOptions.h"
#include "app/QuitController.h"
#include "platform/MemoryUserDefaults.h"

#include <QApplication>
#include <QFile>

#include <sys/stat.h>

#include <iostream>

using namespace tallyro;

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc != 3)
        return 2;
    shell::HistoryClaim claim = shell::HistoryClaim::make(QFile::decodeName(argv[1]), true);
    if (claim.outcome() != shell::HistoryClaim::Outcome::open || !claim.instance())
        return 3;
    platform::MemoryUserDefaults defaults;
    app::AppModel model(nullptr, defaults, app::LaunchOptions::fallback());
    app::QuitController quit(model);
    quit.watchSystemRequests([&claim] { claim.giveUpBeforeForcedEnd(); });
    std::cout << "waiting" << std::endl;
    struct stat status;
    return ::stat(argv[2], &status);
}
