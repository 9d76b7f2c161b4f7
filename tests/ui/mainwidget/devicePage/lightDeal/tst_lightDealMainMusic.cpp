/*
 * Tests the engine's music-rhythm mode: how bars are spread over the 22 key columns for each model
 * and key count, when gathered audio bytes are handed on for analysis, how one spectrum point
 * lights the keys of its bar, and that starting or stopping capture twice does nothing extra. Each
 * test builds a lightDealMain, wraps it in a LightEngineProbe to read its internal state, and
 * calls initMusicalRhythm before feeding any data.
 */
#include "support/FakeLoopbackAudio.h"
#include "support/LightEngineProbe.h"
#include "support/LightTestCells.h"
#include "support/TestMain.h"

#include <QtTest>

using kbtest::LightEngineProbe;

class TestLightDealMainMusic : public QObject
{
    Q_OBJECT
private slots:
    // Each row lists how many columns each bar covers, from left to right. The 34-key board gives
    // its outer bars no column at all, and with no bars a single entry holds all 22 columns.
    void barsShareTheColumns_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("keyNum");
        QTest::addColumn<int>("barCount");
        QTest::addColumn<QList<int>>("columns");
        QTest::newRow("104") << "Board15RGB" << 104 << 11 << QList<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
        QTest::newRow("87") << "Board15RGB" << 87 << 11 << QList<int>{1, 1, 2, 2, 2, 2, 2, 2, 2, 1, 1};
        QTest::newRow("84") << "Board15RGB" << 84 << 11 << QList<int>{1, 1, 1, 2, 2, 2, 2, 2, 1, 1, 1};
        QTest::newRow("61") << "Board15RGB" << 61 << 11 << QList<int>{1, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1};
        QTest::newRow("34") << "Board15RGB" << 34 << 11 << QList<int>{0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0};
        QTest::newRow("Board19RGB") << "Board19RGB" << 34 << 11 << QList<int>{1, 1, 1, 1, 1, 1, 1};
        QTest::newRow("no bars") << "Board15RGB" << 104 << 0 << QList<int>{22};
    }
    void barsShareTheColumns()
    {
        QFETCH(QString, model);
        QFETCH(int, keyNum);
        QFETCH(int, barCount);
        QFETCH(QList<int>, columns);
        lightDealMain engine;
        LightEngineProbe probe(engine);
        engine.setModelName(model);
        engine.initMusicalRhythm(keyNum, barCount, 30.0, 930.0);
        QCOMPARE(probe.bars().size(), columns.size());
        QList<int> expected = columns;
        // barColumns always has 22 entries: the per-bar counts followed by zeros.
        while (expected.size() < 22)
            expected.append(0);
        QCOMPARE(probe.barColumns(), expected);
        QCOMPARE(probe.columnBar().size(), 22);
    }

    void aBlockIsAnalysedOncePastTheLimit()
    {
        lightDealMain engine;
        LightEngineProbe probe(engine);
        engine.initMusicalRhythm(104, 11, 30.0, 930.0);
        // 16384 bytes only gather. One more byte goes past the limit and empties the buffer, so
        // analysis runs on the call that first crosses it.
        probe.deliverAudio(QByteArray(16384, '\0'));
        QCOMPARE(probe.audioBufferSize(), 16384);
        probe.deliverAudio(QByteArray(1, '\0'));
        QCOMPARE(probe.audioBufferSize(), 0);
        // The next nine calls over the limit only gather.
        for (int i = 0; i < 9; ++i)
            probe.deliverAudio(QByteArray(16385, '\0'));
        QCOMPARE(probe.audioBufferSize(), 9 * 16385);
        probe.deliverAudio(QByteArray(1, '\0'));
        QCOMPARE(probe.audioBufferSize(), 0);
    }

    void aSpectrumPointLightsItsBar()
    {
        lightDealMain engine;
        LightEngineProbe probe(engine);
        engine.initMusicalRhythm(104, 11, 30.0, 930.0);
        FrequencySpectrum spectrum(2);
        // 900 Hz over 11 bars gives bands about 81.8 Hz wide, so 30 + 3.5 bands ≈ 316 Hz is the
        // middle of bar 3, counted from 0. The 2000 Hz point lies above 930 Hz and must light
        // nothing.
        spectrum[0].frequency = 30.0 + 3.5 * 900.0 / 11; // inside bar 3
        spectrum[0].amplitude = 0.4;
        spectrum[1].frequency = 2000.0; // outside the bands
        spectrum[1].amplitude = 1.0;
        probe.deliverSpectrum(spectrum);
        // On 104 keys bar 3 owns columns 6 and 7. Amplitude 0.4 lights rows 2 to 5 at full
        // intensity with aux set to the bar number, and only row 2, the top lit row, has state 2.
        for (int column : {6, 7}) {
            for (int row = 0; row < 6; ++row) {
                const KeyLightRecord& rec = probe.keyRecord(row, column);
                const bool lit = row >= 2;
                QCOMPARE(rec.intensity, lit ? 255 : 0);
                QCOMPARE(rec.aux, lit ? 3 : 0);
                QCOMPARE(rec.state, row == 2 ? 2 : 0);
            }
        }
        // A bar with no energy still lights its bottom row.
        QCOMPARE(probe.keyRecord(5, 8).intensity, 255); // bar 4 at level 0: one cell, aux 0
        QCOMPARE(probe.keyRecord(5, 8).aux, 0);
        QCOMPARE(probe.keyRecord(4, 8).intensity, 0);
    }

    void captureStartsAndStopsOnce()
    {
        kbtest::FakeLoopbackAudio audio;
        lightDealMain engine;
        LightEngineProbe probe(engine);
        engine.initMusicalRhythm(104, 11, 30.0, 930.0);
        engine.setMusicalRhythmCapture(true);
        // QTRY keeps the event loop running for up to 5 s until the fake loopback has delivered
        // bytes.
        QTRY_VERIFY_WITH_TIMEOUT(probe.audioBufferSize() > 0, 5000);
        engine.setMusicalRhythmCapture(true); // already running: nothing
        engine.setMusicalRhythmCapture(false);
        QCoreApplication::processEvents();
        // Once capture has stopped, the buffer size must stay the same over a 60 ms wait.
        const int gathered = probe.audioBufferSize();
        QTest::qWait(60);
        QCoreApplication::processEvents();
        QCOMPARE(probe.audioBufferSize(), gathered);
        // A second stop with capture already off must also pass without effect.
        engine.setMusicalRhythmCapture(false);
    }
};

KB_TEST_MAIN(TestLightDealMainMusic)
#include "tst_lightDealMainMusic.moc"
