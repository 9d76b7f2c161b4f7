// Overflows the stack of one of the program's own threads, under the program's
// crash handler:
//   probe_thread_crash <dump folder> <notice program> <thread>
// where <thread> is light (a light engine's pacing thread), capture (the sound
// capture thread), macro (the macro playback thread), reader or writer (the
// keyboard link's threads, on a simulated keyboard). Each thread is started
// the way the program starts it; code of ours that it runs (a tick, a read, a
// signal connected directly) recurses until the stack runs out.
#include "core/MainHidInterFace.h"
#include "core/platform/CrashHandler.h"
#include "support/FakeApplicationLauncher.h"
#include "support/FakeLoopbackAudio.h"
#include "support/FakeTextClipboard.h"
#include "support/SimulatedKeyboards.h"
#include "ui/mainwidget/devicePage/KeyFunctionExecutor.h"
#include "ui/mainwidget/devicePage/KeyPathContext.h"
#include "ui/mainwidget/devicePage/MacroPlaybackControl.h"
#include "ui/mainwidget/devicePage/MusicalRhythmAbout/DSoundCardAudioCapture.h"
#include "ui/mainwidget/devicePage/lightDeal/LightPacingThread.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>

#include <cstring>
#include <unistd.h>

namespace {
volatile bool g_keepDescending = true;

// Small frames, so that each step lands on the guard page below the stack
// rather than jumping over it.
int descend(int depth)
{
    volatile char frame[512];
    frame[0] = char(depth);
    if (g_keepDescending)
        return descend(depth + 1) + frame[0];
    return frame[0];
}

// Only the thread under test may overflow: the main thread has always had the
// handler's stack, and a crash there would prove nothing.
void overflowOffTheMainThread()
{
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        descend(0);
}

class OverflowingPacer : public LightPacingThread
{
protected:
    int periodMs() const override { return 1; }
    void emitTick() override { overflowOffTheMainThread(); }
};

[[noreturn]] void waitForTheCrash()
{
    for (;;)
        ::pause();
}

void overflowLightThread()
{
    static OverflowingPacer pacer;
    pacer.startPacing();
    waitForTheCrash();
}

void overflowCaptureThread()
{
    static kbtest::FakeLoopbackAudio audio;
    audio.setGenerator([](unsigned char*, int, qint64) { overflowOffTheMainThread(); });
    static DSoundCardAudioCapture capture;
    capture.start();
    waitForTheCrash();
}

void overflowMacroThread()
{
    static KeyPathContext context;
    static kbtest::FakeTextClipboard clipboard;
    static kbtest::FakeApplicationLauncher launcher;
    static KeyFunctionExecutor executor(&context, &clipboard, &launcher);
    static MacroPlaybackControl macros(&context, &executor);
    QObject::connect(&macros, &MacroPlaybackControl::sigRunFinished, &macros, &overflowOffTheMainThread,
                     Qt::DirectConnection);
    macros.startOrStopMacro(MacroPlaybackControl::Once, 1, 1, 1);
    waitForTheCrash();
}

void overflowLinkThread(bool reader)
{
    static kbtest::SimulatedKeyboards sim;
    static kbtest::SimKeyboard kb = sim.plug();
    static MainHidInterFace link(1, kb.model());
    link.hidOpenPath(kb.vendorId(), kb.productId(), kb.path());
    if (reader) {
        QObject::connect(&link, &MainHidInterFace::sigHidDataArrived, &link, &overflowOffTheMainThread,
                         Qt::DirectConnection);
        link.start();
        kb.injectReport(0x04, QByteArray::fromHex("02000400000000"));
    } else {
        QObject::connect(&link, &MainHidInterFace::sigHidWriteErrorInfo, &link, &overflowOffTheMainThread,
                         Qt::DirectConnection);
        kb.setWritesFail(true);
        const unsigned char report[64] = {0x04, 0x04};
        link.queueReport(report, sizeof report); // waits for the writer
        link.start();
    }
    waitForTheCrash();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    installCrashHandler();
    QCoreApplication app(argc, argv);
    prepareCrashDumps(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                      {QStringLiteral("--notice")});
    const char* thread = argv[3];
    if (std::strcmp(thread, "light") == 0)
        overflowLightThread();
    else if (std::strcmp(thread, "capture") == 0)
        overflowCaptureThread();
    else if (std::strcmp(thread, "macro") == 0)
        overflowMacroThread();
    else if (std::strcmp(thread, "reader") == 0 || std::strcmp(thread, "writer") == 0)
        overflowLinkThread(std::strcmp(thread, "reader") == 0);
    return 3;
}
