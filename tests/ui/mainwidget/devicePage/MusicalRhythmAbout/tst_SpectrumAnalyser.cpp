/*
 * Feeds SpectrumAnalyser::calculate with synthetic 16-bit little-endian PCM blocks and inspects
 * the FrequencySpectrum it emits through spectrumChanged. stereoBlock and putSample build
 * 4096-frame blocks from per-channel functions, and analyse catches the emission with a
 * QSignalSpy, returning an empty spectrum if none came. The tests pin down the log amplitude scale
 * and its clip at 1.0, the frequency of each point, and that only the first channel and the first
 * 4096 frames are read. They also check that short blocks are ignored, that each call starts
 * afresh and delivers within the call, and that the spectrum crosses threads.
 */
#include "mainwidget/devicePage/MusicalRhythmAbout/FrequencySpectrum.h"
#include "mainwidget/devicePage/MusicalRhythmAbout/SpectrumAnalyser.h"
#include "support/TestMain.h"

#include <QAudioFormat>
#include <QSignalSpy>

#include <cmath>

namespace {
// 4096 points per analysis; a stereo 16-bit block is 4096 × 4 = 16384 bytes.
constexpr int Points = 4096;
constexpr int Half = Points / 2;
constexpr int BlockBytes = Points * 4;

QAudioFormat pcmFormat(int sampleRate, int channels)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleSize(16);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleType(QAudioFormat::SignedInt);
    return format;
}

void putSample(QByteArray& block, int offset, double value)
{
    // Scales by 32767, rounds and clamps to the 16-bit range; 0.5 gives 16384 (0x4000), stored low
    // byte first.
    const qint16 s = qint16(qBound(-32768.0, std::round(value * 32767.0), 32767.0));
    block[offset] = char(s & 0xff);
    block[offset + 1] = char((s >> 8) & 0xff);
}

// Stereo frames; `left` and `right` give each channel's value for frame n.
template<typename L, typename R>
QByteArray stereoBlock(int frames, L left, R right)
{
    // Frame n takes bytes 4n to 4n+3: left sample first, then right.
    QByteArray block(frames * 4, '\0');
    for (int n = 0; n < frames; ++n) {
        putSample(block, n * 4, left(n));
        putSample(block, n * 4 + 2, right(n));
    }
    return block;
}

auto sineOnBin(int bin, double level)
{
    // Exactly `bin` whole cycles over 4096 samples, so the sine sits on the centre of point `bin`.
    return [=](int n) { return level * std::sin(2.0 * M_PI * bin * n / Points); };
}

auto silence()
{
    return [](int) { return 0.0; };
}

// Runs one analysis and returns the spectrum it delivered (empty when none).
FrequencySpectrum analyse(SpectrumAnalyser& analyser, const QByteArray& block,
                          const QAudioFormat& format, int* deliveries = nullptr)
{
    // The spy is made before calculate, so it only sees an emission made during the call.
    QSignalSpy spy(&analyser, &SpectrumAnalyser::spectrumChanged);
    analyser.calculate(block, format);
    if (deliveries)
        *deliveries = spy.count();
    if (spy.isEmpty())
        return FrequencySpectrum();
    return spy.takeFirst().at(0).value<FrequencySpectrum>();
}

// The loudness a bin-centred sine of `level` gets: the Hann window keeps a
// quarter of N times the level as magnitude.
double expectedPeakAmplitude(double level)
{
    // 0.5 gives 0.15 × ln(512) ≈ 0.936; a neighbour, at half the magnitude, gets 0.15 × ln(256) ≈
    // 0.832.
    return 0.15 * std::log(level * Points / 4.0);
}
} // namespace

class TestSpectrumAnalyser : public QObject
{
    Q_OBJECT
private slots:
    void silenceGivesZeroEverywhere()
    {
        SpectrumAnalyser analyser;
        const FrequencySpectrum spectrum =
            analyse(analyser, stereoBlock(Points, silence(), silence()), pcmFormat(44100, 2));
        // Silence still yields a full 4096-point spectrum, with zero amplitude, no clip and zero
        // phase at every point.
        QCOMPARE(spectrum.count(), Points);
        for (const FrequencySpectrum::Element& point : spectrum) {
            QCOMPARE(point.amplitude, 0.0);
            QCOMPARE(point.clipped, false);
            QCOMPARE(point.phase, 0.0);
        }
    }

    void sineOnOneBin_data()
    {
        QTest::addColumn<int>("bin");
        QTest::addColumn<double>("level");
        QTest::addColumn<double>("peakAmplitude");
        QTest::addColumn<bool>("peakClipped");
        QTest::newRow("half scale, bin 41") << 41 << 0.5 << expectedPeakAmplitude(0.5) << false;
        QTest::newRow("half scale, bin 300") << 300 << 0.5 << expectedPeakAmplitude(0.5) << false;
        // At full scale the formula gives 0.15 × ln(1024) ≈ 1.04, so the row expects the amplitude
        // held at 1.0 with the clip flag set.
        QTest::newRow("full scale, bin 41") << 41 << 1.0 << 1.0 << true;
    }

    void sineOnOneBin()
    {
        QFETCH(int, bin);
        QFETCH(double, level);
        QFETCH(double, peakAmplitude);
        QFETCH(bool, peakClipped);

        SpectrumAnalyser analyser;
        const FrequencySpectrum spectrum = analyse(
            analyser, stereoBlock(Points, sineOnBin(bin, level), silence()), pcmFormat(44100, 2));
        QCOMPARE(spectrum.count(), Points);

        QVERIFY2(std::abs(spectrum[bin].amplitude - peakAmplitude) < 0.01,
                 qPrintable(QString::number(spectrum[bin].amplitude)));
        QCOMPARE(spectrum[bin].clipped, peakClipped);
        // The window spreads half the magnitude into each neighbour, never a clip.
        for (int neighbour : {bin - 1, bin + 1}) {
            QVERIFY2(std::abs(spectrum[neighbour].amplitude
                              - 0.15 * std::log(level * Points / 8.0)) < 0.01,
                     qPrintable(QString::number(spectrum[neighbour].amplitude)));
            QCOMPARE(spectrum[neighbour].clipped, false);
        }
        // Beyond the two neighbours, every point up to Half stays below 0.3.
        for (int i = 2; i <= Half; ++i) {
            if (std::abs(i - bin) > 1)
                QVERIFY2(spectrum[i].amplitude < 0.3, qPrintable(QString::number(i)));
        }
    }

    void pointFrequencies_data()
    {
        QTest::addColumn<int>("sampleRate");
        QTest::newRow("44100 Hz") << 44100;
        QTest::newRow("48000 Hz") << 48000;
    }

    void pointFrequencies()
    {
        QFETCH(int, sampleRate);
        SpectrumAnalyser analyser;
        const FrequencySpectrum spectrum = analyse(
            analyser, stereoBlock(Points, sineOnBin(100, 0.5), silence()), pcmFormat(sampleRate, 2));
        QCOMPARE(spectrum.count(), Points);
        // Points 0 and 1 carry neither frequency nor amplitude, even with a sine present.
        for (int i : {0, 1}) {
            QCOMPARE(spectrum[i].frequency, 0.0);
            QCOMPARE(spectrum[i].amplitude, 0.0);
        }
        for (int i = 2; i <= Half; ++i)
            QCOMPARE(spectrum[i].frequency, double(i) * sampleRate / Points);
        for (int i = Half + 1; i < Points; ++i) {
            QCOMPARE(spectrum[i].frequency, 0.0);
            QCOMPARE(spectrum[i].amplitude, 0.0);
        }
        if (sampleRate == 44100)
            QCOMPARE(spectrum[28].frequency, 301.46484375);
    }

    void onlyTheFirstChannelCounts()
    {
        SpectrumAnalyser analyser;
        const FrequencySpectrum spectrum = analyse(
            analyser, stereoBlock(Points, silence(), sineOnBin(60, 1.0)), pcmFormat(44100, 2));
        QCOMPARE(spectrum.count(), Points);
        for (const FrequencySpectrum::Element& point : spectrum)
            QCOMPARE(point.amplitude, 0.0);
    }

    void monoFramesAreTwoBytes()
    {
        // Mono frames take 2 bytes, so 4096 frames fill 8192 bytes.
        QByteArray block(Points * 2, '\0');
        for (int n = 0; n < Points; ++n)
            putSample(block, n * 2, sineOnBin(80, 0.5)(n));
        SpectrumAnalyser analyser;
        const FrequencySpectrum spectrum = analyse(analyser, block, pcmFormat(44100, 1));
        QVERIFY(std::abs(spectrum[80].amplitude - expectedPeakAmplitude(0.5)) < 0.01);
    }

    void eachAnalysisStartsAfresh()
    {
        SpectrumAnalyser analyser;
        const QAudioFormat format = pcmFormat(44100, 2);
        analyse(analyser, stereoBlock(Points, sineOnBin(50, 1.0), silence()), format);
        const FrequencySpectrum spectrum =
            analyse(analyser, stereoBlock(Points, silence(), silence()), format);
        // A loud sine in the previous block must leave nothing behind at point 50.
        QCOMPARE(spectrum[50].amplitude, 0.0);
        QCOMPARE(spectrum[50].clipped, false);
    }

    void onlyTheFirst4096FramesAreRead()
    {
        // The engine hands over exactly one block; anything after it is not read.
        QByteArray block = stereoBlock(Points, silence(), silence());
        // The sine sits only in the second 16384 bytes.
        block += stereoBlock(Points, sineOnBin(50, 1.0), silence());
        SpectrumAnalyser analyser;
        const FrequencySpectrum spectrum = analyse(analyser, block, pcmFormat(44100, 2));
        QCOMPARE(spectrum.count(), Points);
        QCOMPARE(spectrum[50].amplitude, 0.0);
    }

    void shortBlockIsIgnoredAndLeavesTheAnalyserReady_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::newRow("empty") << 0;
        QTest::newRow("one byte short") << BlockBytes - 1;
        QTest::newRow("one frame short") << BlockBytes - 4;
    }

    void shortBlockIsIgnoredAndLeavesTheAnalyserReady()
    {
        QFETCH(int, bytes);
        SpectrumAnalyser analyser;
        const QAudioFormat format = pcmFormat(44100, 2);
        int deliveries = -1;
        // Filled with 0x7f; none of these lengths gives an emission, and a full block afterwards
        // is still analysed.
        analyse(analyser, QByteArray(bytes, '\x7f'), format, &deliveries);
        QCOMPARE(deliveries, 0);
        QVERIFY(analyser.isReady());
        analyse(analyser, stereoBlock(Points, silence(), silence()), format, &deliveries);
        QCOMPARE(deliveries, 1);
    }

    void resultIsDeliveredWithinCalculate()
    {
        SpectrumAnalyser analyser;
        QVERIFY(analyser.isReady());
        int deliveries = 0;
        // Counted right after calculate returns, so one delivery shows the signal was emitted
        // during the call.
        analyse(analyser, stereoBlock(Points, silence(), silence()), pcmFormat(44100, 2), &deliveries);
        QCOMPARE(deliveries, 1);
        QVERIFY(analyser.isReady());
        // Cancelling while idle changes nothing: the next block is analysed.
        analyser.cancelCalculation();
        QVERIFY(analyser.isReady());
        analyse(analyser, stereoBlock(Points, silence(), silence()), pcmFormat(44100, 2), &deliveries);
        QCOMPARE(deliveries, 1);
    }

    void spectrumTravelsThroughAQueuedConnection()
    {
        // The registered metatype lets a receiver on another thread get a copy.
        SpectrumAnalyser analyser;
        // Atomic because the lambda writes it on the other thread while QTRY_VERIFY reads it here.
        std::atomic<double> peak{-1.0};
        QObject receiver; // outlives the thread it is moved to
        // Quits and waits in its destructor; declared after receiver, it is destroyed first, so
        // the thread has ended before receiver goes.
        struct RunningThread : QThread
        {
            ~RunningThread() override
            {
                quit();
                wait();
            }
        } other;
        receiver.moveToThread(&other);
        other.start();
        connect(&analyser, &SpectrumAnalyser::spectrumChanged, &receiver,
                [&peak](FrequencySpectrum spectrum) { peak = spectrum[41].amplitude; },
                Qt::QueuedConnection);
        analyser.calculate(stereoBlock(Points, sineOnBin(41, 0.5), silence()), pcmFormat(44100, 2));
        // Point 41 at half scale scores about 0.936, so a value above 0.9 means the spectrum
        // arrived intact.
        QTRY_VERIFY(peak > 0.9);
    }
};

KB_TEST_MAIN(TestSpectrumAnalyser)
#include "tst_SpectrumAnalyser.moc"
