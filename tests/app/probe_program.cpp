// Runs the program's main() with the simulated keyboard and reports what a
// test needs to see. KB_PROBE_KEYBOARDS plugs that many simulated keyboards
// before the start. KB_PROBE_ACTION chooses what happens once the
// application stands:
//   run      stay in the event loop (until killed or closed)
//   quit     leave through the program's quit path (the tray's Quit)
//   segv     crash with SIGSEGV
//   close    press the main window's close button
//   min      press the main window's minimise button, then report the window
//   term     receive SIGTERM
//   record   open the macro page, record a press of A and report it; the
//            test then closes the window
//   remap-field
//            give key A the remap page, whose field takes the focus, and
//            print "grabbed" once the program holds the display's keys
//   settings-hidden, firmware-hidden
//            open the settings dialog (and the firmware dialog from it), hide
//            the main window, close the dialogs, and report "alive" a moment
//            later unless the program ended meanwhile; then quit
// A line "ready mainVisible=<0|1> mainMinimized=<0|1> tray=<0|1>
// loginVisible=<0|1> window=<id> tmp=<temporary folder> runtime=<runtime
// folder> crashTitle=<text>" is printed first, and
// "ended linksRunning=<n> handles=<n>" when main() returns. Started as the
// crash notice, it only creates the file named by KB_PROBE_NOTICE_MARKER.
// KB_PROBE_SILENT_KEYBOARDS plugs that many keyboards that never answer, and
// "querying" is printed once the first enumeration asks the first of them.
#include "app/ProgramMain.h"
#include "core/MainHidInterFace.h"
#include "core/platform/X11InputHooks.h"
#include "support/SimulatedKeyboards.h"
#include "support/X11Desktop.h"
#include "support/XInputInjector.h"
#include "ui/mainwidget/DFirwareInfoShow.h"
#include "ui/mainwidget/DLoginWidget.h"
#include "ui/mainwidget/DMainWidget.h"
#include "ui/mainwidget/DSettingsDia.h"
#include "ui/mainwidget/devicePage/DDevicePage.h"
#include "ui/mainwidget/macroPage/DCatchKeyAndMouseItem.h"
#include "ui/mainwidget/macroPage/DMacroPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

namespace {
bool visibleOf(const char* className)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits(className))
            return w->isVisible();
    return false;
}

DMainWidget* mainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<DMainWidget*>(w))
            return main;
    return nullptr;
}

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void report()
{
    DMainWidget* main = mainWindow();
    say(QStringLiteral("ready mainVisible=%1 mainMinimized=%2 tray=%3 loginVisible=%4 window=%5 tmp=%6 runtime=%7 "
                       "crashTitle=%8")
            .arg(int(visibleOf("DMainWidget")))
            .arg(int(main && main->isMinimized()))
            .arg(int(main && main->trayIconShown()))
            .arg(int(visibleOf("DLoginWidget")))
            .arg(main ? quint64(main->winId()) : 0)
            .arg(QDir::tempPath(), qEnvironmentVariable("XDG_RUNTIME_DIR"),
                 QCoreApplication::translate("DAppllication", "Exe Crash")));
}

void reportWindow(const char* what)
{
    DMainWidget* main = mainWindow();
    const bool mapped = QGuiApplication::platformName() == QLatin1String("xcb")
        && kbtest::X11Desktop().isMapped(main->winId());
    say(QStringLiteral("%1 visible=%2 minimized=%3 mapped=%4")
            .arg(QLatin1String(what))
            .arg(int(main->isVisible()))
            .arg(int(main->isMinimized()))
            .arg(int(mapped)));
}

// Calls `step` once `condition` holds, looking again every 50 ms.
void when(std::function<bool()> condition, std::function<void()> step)
{
    if (condition()) {
        step();
        return;
    }
    QTimer::singleShot(50, [condition, step] { when(condition, step); });
}

template <typename Dialog>
Dialog* openDialog()
{
    return qobject_cast<Dialog*>(QApplication::activeModalWidget());
}

void recordAPress()
{
    DMainWidget* main = mainWindow();
    main->onCurIndexChanged(12);
    main->macroPage()->toggleRecord();
    static kbtest::XInputInjector input;
    input.tap(XK_a);
    when([main] { return main->macroPage()->findChildren<DCatchKeyAndMouseItem*>().size() >= 2; },
         [main] { say(QStringLiteral("recording %1").arg(int(main->macroPage()->isRecording()))); });
}

// Key A of the first keyboard on the device page, with the key function of
// that button chosen.
void showKeyPage(const char* functionButton, std::function<void()> then)
{
    DMainWidget* main = mainWindow();
    main->onCurIndexChanged(11);
    main->activateWindow();
    when([main] { return main->devicePage()->currentHid() != nullptr && main->isActiveWindow(); },
         [main, functionButton, then] {
             main->devicePage()->onKeyboardClicked(0x04, QStringLiteral("A"));
             main->devicePage()->findChild<QAbstractButton*>(QLatin1String(functionButton))->click();
             then();
         });
}

void focusRemapField()
{
    showKeyPage("toolButton_RemapKey", [] {
        when([] { return X11InputHooks::instance().keyboardInstalled(); }, [] { say(QStringLiteral("grabbed")); });
    });
}

void doubleClick(QWidget* widget)
{
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The settings dialog is modal: what happens inside it is queued before it opens.
void closeSettingsWhileHidden(bool throughFirmware)
{
    DMainWidget* main = mainWindow();
    when([] { return openDialog<DSettingsDia>() != nullptr; }, [main, throughFirmware] {
        DSettingsDia* settings = openDialog<DSettingsDia>();
        auto closeSettings = [settings] {
            settings->findChild<QPushButton*>(QStringLiteral("pushButton_Close"))->click();
        };
        main->hide();
        if (!throughFirmware) {
            closeSettings();
            return;
        }
        when([] { return openDialog<DFirwareInfoShow>() != nullptr; }, [closeSettings] {
            openDialog<DFirwareInfoShow>()->close();
            QTimer::singleShot(0, closeSettings);
        });
        doubleClick(settings->findChild<QWidget*>(QStringLiteral("frame_Logo")));
    });
    QMetaObject::invokeMethod(main, "on_pushButton_Setting_clicked");
    QTimer::singleShot(500, [main] {
        say(QStringLiteral("alive"));
        main->onQuitApp();
    });
}

void plugSilentKeyboards(kbtest::SimulatedKeyboards& sim, int count)
{
    if (count <= 0)
        return;
    QList<kbtest::SimKeyboard> silent;
    for (int i = 0; i < count; ++i) {
        silent << sim.plug();
        silent.last().setSilent(true);
    }
    std::thread([first = silent.first()] {
        while (first.writeCount(0x01) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        say(QStringLiteral("querying"));
    }).detach();
}

int g_linksRunning = -1;

void countLinksAtQuit()
{
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        g_linksRunning = 0;
        for (MainHidInterFace* link : mainWindow()->devicePage()->hidInterfaces())
            g_linksRunning += link->isRunning() ? 1 : 0;
    });
}

void act(const QByteArray& action)
{
    if (action == "quit")
        QTimer::singleShot(0, [] { QMetaObject::invokeMethod(mainWindow(), "onQuitApp"); });
    else if (action == "segv")
        QTimer::singleShot(0, [] { std::raise(SIGSEGV); });
    else if (action == "close")
        QTimer::singleShot(0, [] { QMetaObject::invokeMethod(mainWindow(), "on_pushButton_Close_clicked"); });
    else if (action == "min")
        QTimer::singleShot(0, [] {
            QMetaObject::invokeMethod(mainWindow(), "on_pushButton_Min_clicked");
            reportWindow("after-min");
        });
    else if (action == "term")
        QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    else if (action == "record")
        QTimer::singleShot(0, recordAPress);
    else if (action == "remap-field")
        QTimer::singleShot(0, focusRemapField);

    else if (action == "settings-hidden")
        QTimer::singleShot(0, [] { closeSettingsWhileHidden(false); });
    else if (action == "firmware-hidden")
        QTimer::singleShot(0, [] { closeSettingsWhileHidden(true); });
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kCrashNoticeArgument) == 0) {
        QFile marker(QString::fromLocal8Bit(qgetenv("KB_PROBE_NOTICE_MARKER")));
        marker.open(QIODevice::WriteOnly);
        return 0;
    }
    kbtest::SimulatedKeyboards sim;
    QList<kbtest::SimKeyboard> keyboards;
    for (int i = 0; i < qEnvironmentVariableIntValue("KB_PROBE_KEYBOARDS"); ++i)
        keyboards << sim.plug();
    plugSilentKeyboards(sim, qEnvironmentVariableIntValue("KB_PROBE_SILENT_KEYBOARDS"));

    const QByteArray action = qgetenv("KB_PROBE_ACTION");
    const int result = programMain(argc, argv, [action] {
        report();
        countLinksAtQuit();
        act(action);
    });
    int handles = 0;
    for (const kbtest::SimKeyboard& keyboard : keyboards)
        handles += keyboard.openHandles();
    say(QStringLiteral("ended linksRunning=%1 handles=%2").arg(g_linksRunning).arg(handles));
    return result;
}
