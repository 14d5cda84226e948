// A share for the desktop tests, as a network share that stops answering: a FUSE file system
// of one folder, mounted at the path given, which a test steers by lines on the input, each
// answered by one line on the output:
//   "stop"    the next write is left unanswered, and every request after it   -> "stopping"
//   "held?"   whether a request is left unanswered now                        -> "yes" or "no"
//   "answer"  the request held is answered and the share goes on              -> "answering"
//   "names"   the names the folder holds, each followed by a "/"                -> "a.csv/b/"
// The first line out is "mounted", or "refused: " and why when this machine can't mount it.
// The end of the input unmounts it.
#include "FuseShare.h"

#include <QFile>

#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " MOUNT-POINT\n";
        return 2;
    }
    tallyro::FuseShare share(QFile::decodeName(argv[1]));
    if (const QString refused = share.mount(); !refused.isEmpty()) {
        std::cout << "refused: " << refused.toStdString() << std::endl;
        return 1;
    }
    std::cout << "mounted" << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
        if (line == "stop") {
            share.stopAtNext(tallyro::FuseShare::Stop::atWrite);
            std::cout << "stopping" << std::endl;
        } else if (line == "held?") {
            std::cout << (share.isHolding() ? "yes" : "no") << std::endl;
        } else if (line == "answer") {
            share.answerAgain();
            std::cout << "answering" << std::endl;
        } else if (line == "names") {
            // Asked of the share itself: a look through the mount would wait while it holds.
            for (const QString &name : share.names())
                std::cout << name.toStdString() << '/';
            std::cout << std::endl;
        } else {
            std::cout << "unknown: " << line << std::endl;
        }
    }
}
