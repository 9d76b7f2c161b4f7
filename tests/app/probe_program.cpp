// Runs the program's main() with the simulated keyboard and reports what a
// test needs to see. KB_PROBE_ACTION chooses what happens once the
// application stands:
//   run   stay in the event loop (until killed)
//   quit  leave through the program's quit path (the tray's Quit)
//   segv  crash with SIGSEGV
//   close press the main window's close button
//   term  receive SIGTERM
// A line "ready mainVisible=<0|1> loginVisible=<0|1> crashTitle=<text>" is
// printed first. KB_PROBE_SILENT_KEYBOARDS=<n> plugs n simulated keyboards
// that never answer before the program starts, and prints "querying" once the
// first enumeration asks the first of them. Started as the crash notice, it only creates the file named
// by KB_PROBE_NOTICE_MARKER.
#include "app/ProgramMain.h"
#include "support/SimulatedKeyboards.h"
#include "ui/mainwidget/DLoginWidget.h"
#include "ui/mainwidget/DMainWidget.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {
bool visibleOf(const char* className)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits(className))
            return w->isVisible();
    return false;
}

QWidget* mainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("DMainWidget"))
            return w;
    return nullptr;
}

void plugSilentKeyboards()
{
    const int count = qEnvironmentVariableIntValue("KB_PROBE_SILENT_KEYBOARDS");
    if (count <= 0)
        return;
    static kbtest::SimulatedKeyboards sim;
    QList<kbtest::SimKeyboard> keyboards;
    for (int i = 0; i < count; ++i) {
        keyboards << sim.plug();
        keyboards.last().setSilent(true);
    }
    std::thread([first = keyboards.first()] {
        while (first.writeCount(0x01) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::printf("querying\n");
        std::fflush(stdout);
    }).detach();
}

void report()
{
    std::printf("ready mainVisible=%d loginVisible=%d crashTitle=%s\n", visibleOf("DMainWidget"),
                visibleOf("DLoginWidget"),
                QCoreApplication::translate("DAppllication", "Exe Crash").toUtf8().constData());
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kCrashNoticeArgument) == 0) {
        QFile marker(QString::fromLocal8Bit(qgetenv("KB_PROBE_NOTICE_MARKER")));
        marker.open(QIODevice::WriteOnly);
        return 0;
    }
    const QByteArray action = qgetenv("KB_PROBE_ACTION");
    plugSilentKeyboards();
    return programMain(argc, argv, [action] {
        report();
        if (action == "quit")
            QTimer::singleShot(0, [] { QMetaObject::invokeMethod(mainWindow(), "onQuitApp"); });
        else if (action == "segv")
            QTimer::singleShot(0, [] { std::raise(SIGSEGV); });
        else if (action == "close")
            QTimer::singleShot(0, [] { QMetaObject::invokeMethod(mainWindow(), "on_pushButton_Close_clicked"); });
        else if (action == "term")
            QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    });
}
