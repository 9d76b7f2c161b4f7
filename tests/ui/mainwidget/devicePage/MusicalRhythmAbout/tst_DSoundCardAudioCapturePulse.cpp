// test-options: pulse timeout=120
#include "mainwidget/devicePage/MusicalRhythmAbout/DSoundCardAudioCapture.h"
#include "mainwidget/devicePage/MusicalRhythmAbout/FrequencySpectrum.h"
#include "mainwidget/devicePage/MusicalRhythmAbout/SpectrumAnalyser.h"
#include "support/TestMain.h"

#include <QAudioFormat>
#include <QElapsedTimer>
#include <QProcess>

#include <pulse/simple.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

// These tests talk to a real PulseAudio server: the private one that the test
// runner starts, whose default sink is a null sink.

namespace {
// Same format as the capture's packets: 4-byte stereo 16-bit frames at 44100 Hz.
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

// Plays a stereo sine into the default sink until destroyed.
class TonePlayer
{
public:
    // Null server and device names let the simple API use the default server and default sink;
    // each uint32_t(-1) field asks the server for its own default.
    explicit TonePlayer(double frequency)
    {
        pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, 44100, 2};
        pa_buffer_attr attr;
        attr.maxlength = uint32_t(-1);
        // In bytes: 44100 frames × 4 bytes / 20 = 8820.
        attr.tlength = 44100 * 4 / 20; // 50 ms queued ahead
        attr.prebuf = uint32_t(-1);
        attr.minreq = uint32_t(-1);
        attr.fragsize = uint32_t(-1);
        int error = 0;
        m_stream = pa_simple_new(nullptr, "tst", PA_STREAM_PLAYBACK, nullptr, "tone", &sampleFormat,
                                 nullptr, &attr, &error);
        // If the stream cannot be opened, no thread starts and isPlaying reports false.
        if (!m_stream)
            return;
        m_thread = std::thread([this, frequency] { play(frequency); });
    }
    ~TonePlayer()
    {
        // The flag is set and the thread joined before the stream is freed, so play never writes
        // to a freed stream.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_stream)
            pa_simple_free(m_stream);
    }
    bool isPlaying() const { return m_stream != nullptr; }

private:
    void play(double frequency)
    {
        // 441 interleaved frames, 10 ms at 44100 Hz.
        std::vector<qint16> chunk(441 * 2);
        // frame runs on across chunks, so the sine's phase carries on unbroken from one write to
        // the next.
        qint64 frame = 0;
        while (!m_stop) {
            for (int i = 0; i < 441; ++i, ++frame) {
                const double v = 0.5 * std::sin(2.0 * M_PI * frequency * double(frame) / 44100.0);
                // The same value goes to left and right; 0.5 × 32767 gives a peak of about 16384.
                chunk[size_t(i) * 2] = chunk[size_t(i) * 2 + 1] = qint16(std::lround(v * 32767.0));
            }
            // pa_simple_write blocks until the server takes the chunk, which paces the loop to
            // real time; a failed write ends the thread.
            if (pa_simple_write(m_stream, chunk.data(), chunk.size() * sizeof(qint16), nullptr) < 0)
                return;
        }
    }

    pa_simple* m_stream = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};

struct ReceivedPacket
{
    QByteArray data;
    qint64 atMs;
};

class PacketLog : public QObject
{
public:
    explicit PacketLog(DSoundCardAudioCapture* capture)
    {
        // Times are milliseconds since the log was built, taken when each packet reaches this
        // receiver, not when it was recorded.
        m_clock.start();
        connect(capture, &DSoundCardAudioCapture::sigSendCaptureAudioData, this,
                [this](BYTE* data, int size) {
                    packets.append({QByteArray(reinterpret_cast<const char*>(data), size),
                                    m_clock.elapsed()});
                    delete[] data;
                });
    }
    QList<ReceivedPacket> packets;

private:
    QElapsedTimer m_clock;
};

bool suspendDefaultSink(bool suspend)
{
    // Runs pactl to suspend or resume the default sink; true only when pactl exits with 0, so a
    // pactl that cannot run counts as a failure.
    return QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("suspend-sink"), QStringLiteral("@DEFAULT_SINK@"),
                                                        suspend ? QStringLiteral("1") : QStringLiteral("0")})
        == 0;
}

int loudestPoint(const FrequencySpectrum& spectrum)
{
    // Searches points 2 to 2048, the part of the spectrum that carries frequencies.
    int loudest = 2;
    for (int i = 2; i <= 2048; ++i) {
        if (spectrum[i].amplitude > spectrum[loudest].amplitude)
            loudest = i;
    }
    return loudest;
}
} // namespace

class TestDSoundCardAudioCapturePulse : public QObject
{
    Q_OBJECT
private slots:
    void packetsAreTenMillisecondsAtRealTimePace()
    {
        DSoundCardAudioCapture capture;
        PacketLog log(&capture);
        QCOMPARE(capture.start(), 0);
        QVERIFY(capture.isCapturing());
        QTRY_VERIFY_WITH_TIMEOUT(log.packets.size() >= 10, 5000);
        // Measure from the tenth packet on, past any start-up burst.
        const int first = log.packets.size() - 1;
        QTest::qWait(2000);
        capture.stop();
        QCoreApplication::processEvents();

        for (const ReceivedPacket& packet : log.packets)
            QCOMPARE(packet.data.size(), 1764);
        // Packets after first, over the time from first to the last: 10 ms packets give about 100
        // per second, e.g. 200 packets in 2.0 s, and 60 to 140 leaves room for scheduling jitter.
        const int count = log.packets.size() - 1 - first;
        const double seconds = (log.packets.last().atMs - log.packets.at(first).atMs) / 1000.0;
        const double perSecond = count / seconds;
        qInfo("%d packets in %.3f s: %.1f per second", count, seconds, perSecond);
        QVERIFY2(perSecond > 60.0 && perSecond < 140.0, qPrintable(QString::number(perSecond)));
    }

    void toneInTheDefaultSinkPeaksAtItsFrequency()
    {
        // The tone plays before the capture starts and stops when tone is destroyed at the end of
        // the test.
        TonePlayer tone(440.0);
        QVERIFY(tone.isPlaying());
        DSoundCardAudioCapture capture;
        SpectrumAnalyser analyser;
        QByteArray gathered;
        double peakFrequency = 0.0;
        double peakAmplitude = 0.0;
        const QAudioFormat format = engineFormat();
        // Packets still queued when the test ends die with this receiver.
        QObject receiver;
        connect(&analyser, &SpectrumAnalyser::spectrumChanged, &receiver,
                [&](const FrequencySpectrum& spectrum) {
                    const int loudest = loudestPoint(spectrum);
                    peakFrequency = spectrum[loudest].frequency;
                    peakAmplitude = spectrum[loudest].amplitude;
                });
        connect(&capture, &DSoundCardAudioCapture::sigSendCaptureAudioData, &receiver,
                [&](BYTE* data, int size) {
                    gathered.append(reinterpret_cast<const char*>(data), size);
                    delete[] data;
                    // As in the fake-audio test, the first 16384 bytes (4096 frames) of each run
                    // of packets are analysed and the rest dropped.
                    if (gathered.size() > 16384) {
                        analyser.calculate(gathered.left(16384), format);
                        gathered.clear();
                    }
                });
        QCOMPARE(capture.start(), 0);
        // The first blocks may still hold the silence before the tone arrived.
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(peakFrequency - 440.0) < 11.0 && peakAmplitude > 0.5,
                                 15000);
        capture.stop();
        qInfo("peak at %.2f Hz, amplitude %.3f", peakFrequency, peakAmplitude);
    }

    void stopIsPromptAndASecondStartWorks()
    {
        DSoundCardAudioCapture capture;
        PacketLog log(&capture);
        QCOMPARE(capture.start(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(log.packets.size() >= 3, 5000);

        QElapsedTimer timer;
        timer.start();
        QCOMPARE(capture.stop(), 0);
        const qint64 stopMs = timer.elapsed();
        qInfo("stop took %lld ms", stopMs);
        QVERIFY(!capture.isCapturing());
        // About one 10 ms read; the bound only catches a stop that hangs.
        QVERIFY2(stopMs < 250, qPrintable(QString::number(stopMs)));

        // Drains packets queued before the stop, so the second run is counted from zero.
        QCoreApplication::processEvents();
        log.packets.clear();
        QCOMPARE(capture.start(), 0);
        QVERIFY(capture.isCapturing());
        QTRY_VERIFY_WITH_TIMEOUT(log.packets.size() >= 10, 5000);
        capture.stop();
    }

    // A suspended sink's monitor delivers nothing; the stop must not wait for
    // the sink to come back.
    void stopReturnsPromptlyWhileTheSinkIsSuspended()
    {
        DSoundCardAudioCapture capture;
        PacketLog log(&capture);
        QCOMPARE(capture.start(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(log.packets.size() >= 3, 5000);
        // Needs pactl and the server to accept the suspend.
        QVERIFY(suspendDefaultSink(true));
        // Let the recording run dry, so the capture waits for sound.
        QTest::qWait(500);
        // Packets so far; the second start must add ten more.
        const int before = log.packets.size();

        // Should the stop wait after all, the sink comes back in 3 s and the
        // bound below fails rather than the test hanging.
        std::thread resume([] {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            suspendDefaultSink(false);
        });
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(capture.stop(), 0);
        const qint64 stopMs = timer.elapsed();
        // Joined only after the stop is timed; the join waits out the 3 s, so the sink runs again
        // before the second start.
        resume.join();
        qInfo("stop with the sink suspended took %lld ms", stopMs);
        QVERIFY(!capture.isCapturing());
        // The bound lies well below the 3 s after which the sink would come back.
        QVERIFY2(stopMs < 1000, qPrintable(QString::number(stopMs)));

        QCOMPARE(capture.start(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(log.packets.size() >= before + 10, 5000);
        capture.stop();
    }
};

KB_TEST_MAIN(TestDSoundCardAudioCapturePulse)
#include "tst_DSoundCardAudioCapturePulse.moc"
