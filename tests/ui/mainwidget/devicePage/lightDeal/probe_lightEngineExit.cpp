// Runs a light engine with all four pacing threads, then ends the way the
// program's quit path does ("exit": std::exit(0) from the event loop) or by
// leaving the event loop ("quit"). Prints how many pacing threads were still
// running once every other exit handler had run.
#include "support/LightEngineProbe.h"
#include "support/LightTestCells.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

QList<QThread*> g_threads;

void printRunning()
{
    int running = 0;
    for (QThread* t : g_threads)
        running += t->isRunning() ? 1 : 0;
    std::printf("threads=%d running=%d\n", int(g_threads.size()), running);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    std::atexit(printRunning); // registered before the engine's own handler, so it runs after it
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool viaExit = app.arguments().contains(QStringLiteral("exit"));

    auto* engine = new lightDealMain(nullptr); // lives until the process ends, as in the program
    kbtest::LightEngineProbe probe(*engine, kbtest::LightEngineProbe::Pacing::Threads);
    auto* cells = new kbtest::LightTestCells();
    cells->handTo(*engine);
    engine->setSpeedAndBrightnessMaxNum(4, 4, 4, 4);
    engine->setKeyboardLightConfig(defaultColorInfoData(0, 13));
    engine->setSendThreadRunning(true);
    g_threads = probe.threads();

    QTimer::singleShot(150, [&] {
        if (viaExit)
            std::exit(0);
        app.quit();
    });
    const int code = app.exec();
    printRunning();
    return code;
}
