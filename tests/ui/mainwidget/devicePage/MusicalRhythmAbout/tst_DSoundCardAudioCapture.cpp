/*
 * Exercises DSoundCardAudioCapture against FakeLoopbackAudio, a test double for the recording it
 * reads, and once against a sound server address that leads nowhere. Each test starts the capture
 * and lets packets reach a receiver on the test thread through sigSendCaptureAudioData, while QTRY
 * macros keep the event loop running. It then checks what start, stop, isCapturing and the fake's
 * counters report: packet size and order, that stop ends reads even when one is blocked, that
 * failures are signalled once and leave no thread, and that a later start records again. The last
 * test feeds the packets into SpectrumAnalyser and checks the peak of the spectrum.
 */
#include "mainwidget/devicePage/MusicalRhythmAbout/DSoundCardAudioCapture.h"
#include "mainwidget/devicePage/MusicalRhythmAbout/FrequencySpectrum.h"
#include "mainwidget/devicePage/MusicalRhythmAbout/SpectrumAnalyser.h"
#include "support/FakeLoopbackAudio.h"
#include "support/TestMain.h"

#include <QAudioFormat>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>

using kbtest::FakeLoopbackAudio;

namespace {
// Counts the threads of this process: on Linux each thread has one directory under
// /proc/self/task, so a start or destructor that leaves a thread running shows up as a higher
// count.
int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
        .count();
}

// Describes the packets as the analyser must read them: 44100 Hz, two channels of signed 16-bit
// little-endian PCM, so one frame is 4 bytes and 4096 frames fill 16384 bytes.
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

// Receives the packets on the test (GUI) thread, as the light engine does, and
// takes ownership of each copy.
class PacketSink : public QObject
{
public:
    // With this as the context object, the lambda runs on the sink's thread and is disconnected
    // when the sink is destroyed; it frees each emitted buffer with delete[] after copying it.
    explicit PacketSink(DSoundCardAudioCapture* capture)
    {
        connect(capture, &DSoundCardAudioCapture::sigSendCaptureAudioData, this,
                [this](BYTE* data, int size) {
                    packets.append(QByteArray(reinterpret_cast<const char*>(data), size));
                    delete[] data;
                });
    }
    // One QByteArray per signal, in arrival order.
    QList<QByteArray> packets;
};
} // namespace

class TestDSoundCardAudioCapture : public QObject
{
    Q_OBJECT
private slots:
    // At 44100 Hz, 2 channels and 2 bytes a sample, 10 ms is 441 frames of 4 bytes, hence 1764
    // bytes per read and per packet.
    void recordsTheAnalysisFormatInTenMillisecondPackets()
    {
        FakeLoopbackAudio audio;
        audio.setGenerator(FakeLoopbackAudio::sine(1000.0, 0.5, 44100, 2));
        DSoundCardAudioCapture capture;
        PacketSink sink(&capture);
        QVERIFY(!capture.isCapturing());

        // start returns 0 on success; the fake records the rate, channel count and read size it
        // was opened with.
        QCOMPARE(capture.start(), 0);
        QVERIFY(capture.isCapturing());
        QCOMPARE(audio.lastSampleRate(), 44100);
        QCOMPARE(audio.lastChannelCount(), 2);
        QCOMPARE(audio.lastBytesPerRead(), 1764);

        // QTRY_VERIFY runs the event loop while it waits, which is what lets the queued packets
        // reach the sink.
        QTRY_VERIFY(sink.packets.size() >= 5);
        QCOMPARE(capture.stop(), 0);
        QVERIFY(!capture.isCapturing());
        // openSourceCount 0 means stop closed what start opened.
        QCOMPARE(audio.openSourceCount(), 0);

        // Every packet is a copy of one read, in order.
        QByteArray expected(1764 * sink.packets.size(), '\0');
        // The generator is called once over a buffer as long as all packets together; if each
        // packet is one read passed on unchanged and in order, their concatenation equals the
        // start of this buffer.
        FakeLoopbackAudio::sine(1000.0, 0.5, 44100, 2)(
            reinterpret_cast<unsigned char*>(expected.data()), expected.size(), 0);
        QByteArray received;
        for (const QByteArray& packet : sink.packets) {
            QCOMPARE(packet.size(), 1764);
            received += packet;
        }
        QCOMPARE(received, expected.left(received.size()));
    }

    void nothingArrivesAfterStop()
    {
        FakeLoopbackAudio audio;
        // A short read interval makes it likely that some packets are still queued when stop
        // returns.
        audio.setReadInterval(1);
        DSoundCardAudioCapture capture;
        PacketSink sink(&capture);
        QCOMPARE(capture.start(), 0);
        QTRY_VERIFY(!sink.packets.isEmpty());
        capture.stop();
        // Every packet read before the stop is delivered, and no read follows.
        const int reads = audio.readCount();
        // Packets emitted before stop may still be queued; waiting until their count matches the
        // fake's reads shows that none was lost.
        QTRY_COMPARE(sink.packets.size(), reads);
        // The pause gives a late read or emission time to show up in either count.
        QTest::qWait(50);
        QCOMPARE(audio.readCount(), reads);
        QCOMPARE(sink.packets.size(), reads);
    }

    // An output that delivers nothing (a suspended device) must not hold
    // the stop: the read is cut, not waited for.
    void stopCutsAReadThatWaitsForSound()
    {
        FakeLoopbackAudio audio;
        DSoundCardAudioCapture capture;
        PacketSink sink(&capture);
        QCOMPARE(capture.start(), 0);
        QTRY_VERIFY(!sink.packets.isEmpty());
        // setHeld makes the fake's read block instead of returning data, as a suspended output
        // would.
        audio.setHeld(true);
        const int reads = audio.readCount();
        QTest::qWait(100);
        QCOMPARE(audio.readCount(), reads); // the read waits
        QElapsedTimer timer;
        timer.start();
        // stop must return 0 while that read is still blocked.
        QCOMPARE(capture.stop(), 0);
        qInfo("stop took %lld ms", timer.elapsed());
        // Held for good, the read would never end; this only catches a stop
        // that waited for it.
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(!capture.isCapturing());
        QCOMPARE(audio.openSourceCount(), 0);
    }

    void brokenRecordingIsReported()
    {
        FakeLoopbackAudio audio;
        // The fake's read fails once two reads have succeeded; the capture then ends by itself and
        // emits sigCaptureFailed once.
        audio.setFailAfterReads(2);
        DSoundCardAudioCapture capture;
        QSignalSpy failed(&capture, &DSoundCardAudioCapture::sigCaptureFailed);
        QCOMPARE(capture.start(), 0);
        QTRY_COMPARE(failed.count(), 1);
        QVERIFY(!capture.isCapturing());
        // A stop is no failure.
        audio.setFailAfterReads(-1);
        QCOMPARE(capture.start(), 0);
        capture.stop();
        // Time for a late sigCaptureFailed to be queued and delivered; the count must stay at 1.
        QTest::qWait(50);
        QCOMPARE(failed.count(), 1);
    }

    void failedStartReturnsMinusOneAndLeavesNoThread()
    {
        FakeLoopbackAudio audio;
        // With the open failing, start returns -1 and must leave neither a thread nor an open
        // source behind.
        audio.setOpenFails(true);
        DSoundCardAudioCapture capture;
        const int threadsBefore = threadCount();
        QCOMPARE(capture.start(), -1);
        QVERIFY(!capture.isCapturing());
        QCOMPARE(threadCount(), threadsBefore);
        QCOMPARE(audio.openSourceCount(), 0);
        // stop after a failed start is harmless.
        QCOMPARE(capture.stop(), 0);
    }

    void secondStartRecordsAgain()
    {
        FakeLoopbackAudio audio;
        DSoundCardAudioCapture capture;
        PacketSink sink(&capture);
        QCOMPARE(capture.start(), 0);
        QTRY_VERIFY(!sink.packets.isEmpty());
        capture.stop();
        // Drains packets still queued from the first run, so after the clear only packets of the
        // second start are counted.
        QCoreApplication::processEvents();
        sink.packets.clear();

        QCOMPARE(capture.start(), 0);
        QVERIFY(capture.isCapturing());
        QTRY_VERIFY(sink.packets.size() >= 3);
        // Each successful start opens the source again: two starts, two opens.
        QCOMPARE(audio.openCount(), 2);
        capture.stop();
    }

    void startWhileCapturingKeepsTheRecording()
    {
        FakeLoopbackAudio audio;
        DSoundCardAudioCapture capture;
        QCOMPARE(capture.start(), 0);
        // A second start while capturing returns 0 without opening again: one open, one source.
        QCOMPARE(capture.start(), 0);
        QCOMPARE(audio.openCount(), 1);
        QCOMPARE(audio.openSourceCount(), 1);
        capture.stop();
        QCOMPARE(audio.openSourceCount(), 0);
    }

    void failingLoopEndsTheCaptureAndTheNextStartWorks()
    {
        FakeLoopbackAudio audio;
        // Three reads succeed and then one fails, so exactly three packets arrive and the capture
        // stops on its own.
        audio.setFailAfterReads(3);
        DSoundCardAudioCapture capture;
        PacketSink sink(&capture);
        QCOMPARE(capture.start(), 0);
        QTRY_VERIFY(!capture.isCapturing());
        QTRY_COMPARE(sink.packets.size(), 3);
        QCOMPARE(audio.openSourceCount(), 0);

        audio.setFailAfterReads(-1);
        QCOMPARE(capture.start(), 0);
        QVERIFY(capture.isCapturing());
        // At least three packets beyond the first run's three show that the new start records.
        QTRY_VERIFY(sink.packets.size() >= 6);
        capture.stop();
    }

    void destroyingARunningCaptureEndsItsThread()
    {
        FakeLoopbackAudio audio;
        const int threadsBefore = threadCount();
        {
            // Leaving this scope destroys the capture while its thread reads; the destructor must
            // close the source and end the thread.
            DSoundCardAudioCapture capture;
            QCOMPARE(capture.start(), 0);
            // Waits for the first read, so the thread is surely running when the scope ends.
            QTRY_COMPARE(audio.readCount() > 0, true);
        }
        QCOMPARE(audio.openSourceCount(), 0);
        // Polled rather than compared once, so a thread that ends shortly after the destructor
        // returns still passes.
        QTRY_COMPARE(threadCount(), threadsBefore);
        // Packets emitted before the end may still be queued for nobody; drop them.
        QCoreApplication::processEvents();
    }

    void withoutASoundServerStartFailsAndLeavesNoThread()
    {
        // No test double: the real sound server connection, pointed nowhere.
        const QByteArray saved = qgetenv("PULSE_SERVER");
        // PulseAudio clients take the server address from PULSE_SERVER; a unix socket path in the
        // temp directory that does not exist makes the connection fail.
        qputenv("PULSE_SERVER", QByteArray("unix:") + QDir::tempPath().toUtf8()
                                    + "/no-such-pulse-server");
        const int threadsBefore = threadCount();
        DSoundCardAudioCapture capture;
        QCOMPARE(capture.start(), -1);
        QVERIFY(!capture.isCapturing());
        QTRY_COMPARE(threadCount(), threadsBefore);
        // Restores the variable; isNull tells an unset variable apart from one set to an empty
        // value.
        if (saved.isNull())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", saved);
    }

    void sineFromTheCaptureReachesTheAnalyser()
    {
        FakeLoopbackAudio audio;
        audio.setGenerator(FakeLoopbackAudio::sine(300.0, 0.5, 44100, 2));
        DSoundCardAudioCapture capture;
        SpectrumAnalyser analyser;
        QByteArray gathered;
        QList<FrequencySpectrum> spectra;
        const QAudioFormat format = engineFormat();
        // Packets still queued when the test ends die with this receiver.
        QObject receiver;
        connect(&capture, &DSoundCardAudioCapture::sigSendCaptureAudioData, &receiver,
                [&](BYTE* data, int size) {
                    gathered.append(reinterpret_cast<const char*>(data), size);
                    delete[] data;
                    // 16384 bytes are 4096 stereo frames, one analysis block; ten packets of 1764
                    // bytes give 17640, the first 16384 are analysed and the other 1256 dropped by
                    // the clear.
                    if (gathered.size() > 16384) {
                        analyser.calculate(gathered.left(16384), format);
                        gathered.clear();
                    }
                });
        connect(&analyser, &SpectrumAnalyser::spectrumChanged, &receiver,
                [&](const FrequencySpectrum& spectrum) { spectra.append(spectrum); });

        QCOMPARE(capture.start(), 0);
        // Up to 10 s for the ten packets and one analysis.
        QTRY_VERIFY_WITH_TIMEOUT(!spectra.isEmpty(), 10000);
        capture.stop();
        QCoreApplication::processEvents();

        const FrequencySpectrum& spectrum = spectra.first();
        // The search covers points 2 to 2048, the part of the spectrum that carries frequencies,
        // each i × 44100 / 4096 Hz.
        int loudest = 2;
        for (int i = 2; i <= 2048; ++i) {
            if (spectrum[i].amplitude > spectrum[loudest].amplitude)
                loudest = i;
        }
        // 300 Hz lies between the points at 290.7 and 301.5 Hz.
        QVERIFY2(std::abs(spectrum[loudest].frequency - 300.0) < 11.0,
                 qPrintable(QString::number(spectrum[loudest].frequency)));
        // A point-centred sine at 0.5 would score 0.15 × ln(512) ≈ 0.94; 300 Hz falls between
        // points, so the loudest gets less, and 0.8 leaves room for that.
        QVERIFY(spectrum[loudest].amplitude > 0.8);
        QVERIFY(!spectrum[loudest].clipped);
    }
};

KB_TEST_MAIN(TestDSoundCardAudioCapture)
#include "tst_DSoundCardAudioCapture.moc"
