// Cost of the light engine on the GUI thread, where every microsecond it takes
// delays the key path: a key tick plus a side tick, the building of one
// streamed frame (ten reports into a link's light queue), and one paint of the
// drawn Board15RGB keyboard (165 cell colours handed over, then painted).
//
// The first tick figure is the tick dispatch plus the composition of every
// cell of both frames (colour, alpha, brightness darkening), the part every
// effect tick shares; then each effect in its heaviest state.
#include "support/BenchmarkApplication.h"
#include "support/LightEngineProbe.h"
#include "support/SimulatedKeyboards.h"

#include "core/MainHidInterFace.h"
#include "ui/mainwidget/devicePage/keyboardPage.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Figures
{
    double medianUs;
    double p99Us;
    double maxUs;
};

Figures measure(int rounds, const std::function<void(int)>& work)
{
    std::vector<double> samples;
    samples.reserve(rounds);
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        work(i);
        samples.push_back(timer.nsecsElapsed() / 1000.0);
    }
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples[samples.size() * 99 / 100], samples.back()};
}

void report(const char* what, const Figures& f, double aimUs)
{
    std::printf("%-44s median %8.1f us, p99 %8.1f us, max %8.1f us  (aim %.0f us: %s)\n", what, f.medianUs, f.p99Us,
                f.maxUs, aimUs, f.medianUs < aimUs ? "met" : "MISSED");
}

colorInfoData config(int ledType, int brightness)
{
    colorInfoData c = defaultColorInfoData(0, ledType);
    c.ledBrightness = brightness;
    return c;
}

// Every cell of both frames written the way an effect tick writes it.
void composeAll(kbtest::LightEngineProbe& probe, int round)
{
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 22; ++c)
            probe.composeKeyCell(r, c, QColor((r * 40 + round) & 0xFF, c * 11, 128), 180);
    for (int k = 0; k < 33; ++k)
        probe.composeSideCell(k, QColor(k * 7, (255 - round) & 0xFF, 60), 180);
}

// Key tick plus side tick of Static, Breath, Neon, Twinkle, Custom, Wave and
// Radar, each in its heaviest state: every cell written, single-colour fades
// mixing against a background, Twinkle with its most keys lit.
void measureStaticToRadarTicks(lightDealMain& engine, kbtest::LightEngineProbe& probe)
{
    struct Case
    {
        const char* name;
        int ledType;
        bool fullColour;
        int direction;
        int warmUpTicks;
    };
    const Case cases[] = {
        {"Static", 0, false, 0, 0},
        {"Breath, full colour (rising)", 1, true, 0, 140},
        {"Neon, full colour", 3, true, 0, 0},
        {"Neon, single colour", 3, false, 0, 0},
        {"Twinkle, full colour (most keys lit)", 9, true, 0, 140},
        {"Custom", 10, false, 0, 0},
        {"Wave, full colour, right", 2, true, 0, 0},
        {"Wave, single colour, gather", 2, false, 5, 0},
        {"Radar, full colour, clockwise", 4, true, 0, 0},
        {"Radar, single colour", 4, false, 1, 0},
    };
    for (const Case& c : cases) {
        colorInfoData cfg = config(c.ledType, 2);
        cfg.ledModeType = c.fullColour ? 1 : 0;
        cfg.ledDirection = c.direction;
        cfg.ledModeR = 230;
        cfg.ledModeG = 120;
        cfg.ledModeB = 10;
        cfg.ledBgR = 0;
        cfg.ledBgG = 40;
        cfg.ledBgB = 160;
        engine.setKeyboardLightConfig(cfg);
        probe.keyTicks(c.warmUpTicks);
        const Figures f = measure(5000, [&](int) {
            probe.keyTicks();
            probe.sideTicks();
        });
        const QByteArray what = QByteArray("key tick + side tick: ") + c.name;
        report(what.constData(), f, 500);
    }
}

// The heaviest states of the key effects that answer key presses or move
// light about: every wave slot in use, rings at their widest, a press on
// every tick. The figure is one key tick (plus the press, where there is one).
// Speed Respond writes debug lines on each press; they are silenced here so
// that the figure is the effect's own work.
void benchReactingKeyEffects(lightDealMain& engine, kbtest::LightEngineProbe& probe)
{
    const auto configure = [&](int ledType, int direction, bool fullColour) {
        colorInfoData c = config(ledType, 2);
        c.ledDirection = direction;
        c.ledModeType = fullColour ? 1 : 0;
        engine.setKeyboardLightConfig(c);
    };
    const auto pressEverywhere = [&](int count) {
        for (int i = 0; i < count; ++i)
            probe.reactToKeyPress(i % 6, (i * 7) % 22);
    };
    struct Case
    {
        const char* name;
        int ledType;
        int direction;
        bool fullColour;
        int pressesPerTick;
    };
    const Case cases[] = {
        {"Reactive, full colour, a press per tick", 6, 0, true, 1},
        {"Cross, full colour, a press per tick", 11, 0, true, 1},
        {"Speed Respond, a press per tick", 12, 0, true, 1},
        {"Snack, full colour", 5, 0, true, 0},
        {"Aurora, full colour, 20 waves", 7, 4, true, 20},
        {"Ripple, full colour, 20 waves", 8, 4, true, 20},
        {"Auto Ripple, full colour", 14, 0, true, 0},
        {"Striation, full colour", 15, 0, true, 0},
        {"Fireworks, full colour, 20 bursts", 16, 4, true, 20},
    };
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    for (const Case& c : cases) {
        configure(c.ledType, c.direction, c.fullColour);
        probe.keyTicks(400); // well into the effect (Auto Ripple: rings at full width)
        const Figures f = measure(5000, [&](int) {
            pressEverywhere(c.pressesPerTick); // refills the wave slots as waves end
            probe.keyTicks();
        });
        report(c.name, f, 500);
    }
    qInstallMessageHandler(previous);
}
} // namespace

int main(int argc, char** argv)
{
    kbtest::BenchmarkApplication app(argc, argv);

    keyboardPage page(108);
    page.setModel(QStringLiteral("Board15RGB"), 108);
    page.setLightMode(true);
    page.setSideLightVisible(true);
    page.show();
    QApplication::processEvents();

    lightDealMain engine;
    kbtest::LightEngineProbe probe(engine);
    engine.setKeyButtons(page.m_keyButtons);
    engine.setSideLightButtons(page.getSideLightButtons());
    engine.setSideLightHave(true);
    engine.setKeyNum(108);
    engine.setSpeedAndBrightnessMaxNum(4, 4, 4, 4);
    engine.setKeyboardLightConfig(config(13, 2)); // darkening on: factor 164
    engine.setSideLightConfig(config(13, 2));

    const Figures tick = measure(5000, [&](int i) {
        probe.keyTicks();
        probe.sideTicks();
        composeAll(probe, i);
    });
    report("key tick + side tick (all 165 cells composed)", tick, 500);
    measureStaticToRadarTicks(engine, probe);

    kbtest::SimulatedKeyboards sim;
    kbtest::SimKeyboard kb = sim.plug();
    MainHidInterFace link(1, QStringLiteral("Board15RGB"));
    link.hidOpenPath(0x0416, 0xB23C, kb.path());
    link.setLightDataEnabled(true);
    link.start();
    engine.setHidInterface(&link);
    const Figures send = measure(5000, [&](int) { probe.sendFrame(); });
    report("sendLedFrame (ten reports to an open link)", send, 50);
    engine.setHidInterface(nullptr);
    const Figures build = measure(5000, [&](int) { probe.sendFrame(); });
    report("sendLedFrame (ten reports, no link)", build, 50);
    link.hidApi_Close();
    link.wait();

    int paints = 0;
    const Figures paint = measure(500, [&](int i) {
        composeAll(probe, i);
        probe.paint();
        QApplication::processEvents(); // until the cells are painted
        ++paints;
    });
    report("paint of Board15RGB (165 cells, painted)", paint, 5000);

    benchReactingKeyEffects(engine, probe);
    return 0;
}
