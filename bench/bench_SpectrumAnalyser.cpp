// Cost of the music analysis on the GUI thread: one analysis of a 16384-byte
// block, and the work per captured packet over the cycle in which the light
// engine gathers nineteen 1764-byte packets and analyses once.
#include "mainwidget/devicePage/MusicalRhythmAbout/FrequencySpectrum.h"
#include "mainwidget/devicePage/MusicalRhythmAbout/SpectrumAnalyser.h"

#include <QAudioFormat>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <cstring>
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

// The packet slot's work: take the heap copy, gather, free it, and on the
// nineteenth packet of a cycle analyse the oldest 16384 bytes and start over.
Figures benchPacketCycle(int cycles)
{
    SpectrumAnalyser analyser;
    QObject::connect(&analyser, &SpectrumAnalyser::spectrumChanged, [](const FrequencySpectrum&) {});
    const QByteArray packetData = noise(PacketBytes);
    const QAudioFormat format = engineFormat();
    QByteArray gathered;
    std::vector<double> perPacket;
    QElapsedTimer timer;
    for (int c = 0; c < cycles; ++c) {
        timer.start();
        for (int p = 0; p < PacketsPerCycle; ++p) {
            unsigned char* copy = new unsigned char[PacketBytes];
            std::memcpy(copy, packetData.constData(), PacketBytes);
            gathered.append(reinterpret_cast<const char*>(copy), PacketBytes);
            delete[] copy;
            if (p == PacketsPerCycle - 1) {
                analyser.calculate(gathered.left(BlockBytes), format);
                gathered.clear();
            }
        }
        perPacket.push_back(timer.nsecsElapsed() / 1000.0 / PacketsPerCycle);
    }
    return summarise(perPacket);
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
    const bool withinAim = analysis.medianUs < 1000.0;
    std::printf("analysis %s the 1 ms aim\n", withinAim ? "meets" : "MISSES");
    return withinAim ? 0 : 1;
}
