// Starts the data manager like the program does and writes log lines.
// Arguments: lines to write; a line "--kill" makes the process kill itself
// with SIGKILL at that point, leaving no chance to flush anything.
#include "core/DDataManager.h"

#include <QApplication>
#include <csignal>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    DDataManager* manager = DDataManager::getInstance();
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--kill"))
            std::raise(SIGKILL);
        manager->writeLog(arg);
    }
    return 0;
}
