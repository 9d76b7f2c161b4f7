// Cost of the music analysis on the GUI thread: one analysis of a 16384-byte
// block, and the work per captured packet over the cycle in which the light
// engine gathers nineteen 1764-byte packets and analyses once, and one key tick
// of the music effect.
#include "mainwidget/devicePage/MusicalRhythmAbout/FrequencySpectrum.h"
#include "mainwidget/devicePage/MusicalRhythmAbout/SpectrumAnalyser.h"
#include "support/LightEngineProbe.h"

#include <QAudioFormat>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int BlockBytes = 16384;
constexpr int PacketBytes = 1764;
constexpr int PacketsPerCycle = 19;

QAudioFormat engineFormat()
{
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(2);
    format.setSampleSize(16);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleType(QAudioFormat::SignedInt);
    return format;
}

QByteArray noise(int bytes)
{
    QByteArray data(bytes, '\0');
    QRandomGenerator rng(7);
    for (char& c : data)
        c = char(rng.bounded(256));
    return data;
}

struct Figures
{
    double medianUs;
    double p99Us;
    double maxUs;
};

Figures summarise(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples[samples.size() * 99 / 100], samples.back()};
}

Figures benchAnalysis(int rounds)
{
    SpectrumAnalyser analyser;
    int delivered = 0;
    QObject::connect(&analyser, &SpectrumAnalyser::spectrumChanged,
                     [&delivered](const FrequencySpectrum&) { ++delivered; });
    const QByteArray block = noise(BlockBytes);
    const QAudioFormat format = engineFormat();
    std::vector<double> samples;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        analyser.calculate(block, format);
        samples.push_back(timer.nsecsElapsed() / 1000.0);
    }
    if (delivered != rounds)
        std::fprintf(stderr, "only %d of %d analyses delivered\n", delivered, rounds);
    return summarise(samples);
}

// The light engine's packet slot, the real path: it takes the heap copy,
// gathers it and on every nineteenth 1764-byte packet analyses the oldest
// 16384 bytes and sets the bars of the music effect.
Figures benchPacketCycle(int cycles)
{
    lightDealMain engine;
    kbtest::LightEngineProbe probe(engine);
    engine.initMusicalRhythm(104, 11, 30.0, 930.0);
    colorInfoData music = defaultColorInfoData(0, 20);
    engine.setKeyboardLightConfig(music);
    const QByteArray packetData = noise(PacketBytes);
    // Past the first block, so that every cycle below holds one analysis.
    for (int p = 0; p < PacketsPerCycle * 3; ++p)
        probe.deliverAudio(packetData);
    std::vector<double> perPacket;
    QElapsedTimer timer;
    for (int c = 0; c < cycles; ++c) {
        timer.start();
        for (int p = 0; p < PacketsPerCycle; ++p)
            probe.deliverAudio(packetData);
        perPacket.push_back(timer.nsecsElapsed() / 1000.0 / PacketsPerCycle);
    }
    return summarise(perPacket);
}

// One key tick of the music effect with lit bars draining.
Figures benchMusicTick(int rounds)
{
    lightDealMain engine;
    kbtest::LightEngineProbe probe(engine);
    engine.setSpeedAndBrightnessMaxNum(4, 4, 4, 4);
    engine.initMusicalRhythm(104, 11, 30.0, 930.0);
    colorInfoData music = defaultColorInfoData(0, 20);
    music.ledBrightness = 2;
    engine.setKeyboardLightConfig(music);
    FrequencySpectrum loud(11);
    for (int i = 0; i < 11; ++i) {
        loud[i].frequency = 30.0 + (i + 0.5) * 900.0 / 11;
        loud[i].amplitude = 1.0;
    }
    std::vector<double> samples;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        if (i % 19 == 0)
            probe.deliverSpectrum(loud);
        timer.start();
        probe.keyTicks(1);
        samples.push_back(timer.nsecsElapsed() / 1000.0);
    }
    return summarise(samples);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchAnalysis(50); // warm up caches and the transform
    const Figures analysis = benchAnalysis(2000);
    std::printf("analysis of one %d-byte block: median %.1f us, p99 %.1f us, max %.1f us\n",
                BlockBytes, analysis.medianUs, analysis.p99Us, analysis.maxUs);
    const Figures packet = benchPacketCycle(2000);
    std::printf("per packet over a %d-packet cycle: median %.2f us, p99 %.2f us, max %.2f us\n",
                PacketsPerCycle, packet.medianUs, packet.p99Us, packet.maxUs);
    const Figures tick = benchMusicTick(20000);
    std::printf("music key tick: median %.2f us, p99 %.2f us, max %.2f us\n", tick.medianUs, tick.p99Us,
                tick.maxUs);
    const bool withinAim = analysis.medianUs < 1000.0;
    std::printf("analysis %s the 1 ms aim\n", withinAim ? "meets" : "MISSES");
    return withinAim ? 0 : 1;
}
