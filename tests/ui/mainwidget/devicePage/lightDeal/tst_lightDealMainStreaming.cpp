// test-options: timeout=90
#include "support/LightEngineProbe.h"
#include "support/LightTestCells.h"
#include "support/SimulatedKeyboards.h"
#include "support/TestMain.h"

#include "core/HidReportProtocol.h"
#include "core/MainHidInterFace.h"

#include <QtTest>

#include <memory>

using kbtest::LightEngineProbe;
using kbtest::LightTestCells;
using kbtest::SimKeyboard;
using kbtest::SimulatedKeyboards;

namespace {

colorInfoData keyConfig(int ledType, int brightness)
{
    colorInfoData c = defaultColorInfoData(0, ledType);
    c.ledBrightness = brightness;
    return c;
}

// A colour of its own for every LED, so that order mistakes show.
QColor keyLedColour(int n)
{
    return QColor(n, 255 - n, (n * 7) % 256);
}

QColor sideLedColour(int k)
{
    return QColor(200 - k, k * 3, 77);
}

// The cast to unsigned char makes bytes above 127 read as 128 to 255 instead of negative numbers.
int byteAt(const QByteArray& report, int index)
{
    return static_cast<unsigned char>(report.at(index));
}

// The payload starts at byte 6, three bytes per LED; LED 11, for example, reads bytes 39, 40 and
// 41.
QColor rgbAt(const QByteArray& report, int led)
{
    return QColor(byteAt(report, 6 + led * 3), byteAt(report, 7 + led * 3), byteAt(report, 8 + led * 3));
}

// The red, green and blue that reach the wire.
QRgb opaque(const QColor& c)
{
    // QColor::rgb() forces alpha to 0xff, so colours that differ only in alpha compare equal.
    return c.rgb();
}

} // namespace

// Each test gets a fresh simulated keyboard, link and cells from init(), and cleanup() tears them
// down, so no reports carry over between tests.
class TestLightDealMainStreaming : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<SimulatedKeyboards> m_sim;
    SimKeyboard m_kb;
    std::unique_ptr<MainHidInterFace> m_link;
    std::unique_ptr<LightTestCells> m_cells;

    // QCOMPARE inside a void helper only returns from this helper on failure; the test then goes
    // on with a link that may not be open.
    void openLink()
    {
        m_link = std::make_unique<MainHidInterFace>(1, QStringLiteral("Board15RGB"));
        QCOMPARE(m_link->hidOpenPath(0x0416, 0xB23C, m_kb.path()), 0);
        m_link->setLightDataEnabled(true);
        // The link runs its own thread from here on, which is why cleanup() must close it and wait
        // before destroying it.
        m_link->start();
    }

    // Every 0x0F report written so far, in order.
    QList<QByteArray> frames() const { return m_kb.reports(HidReportProtocol::LightFrame); }

private slots:
    void init()
    {
        m_sim = std::make_unique<SimulatedKeyboards>();
        m_kb = m_sim->plug();
        m_cells = std::make_unique<LightTestCells>();
        openLink();
    }
    // Closing and then waiting lets the link's thread finish before the link object is destroyed;
    // the simulator goes last because the link was opened on its keyboard path.
    void cleanup()
    {
        if (m_link) {
            m_link->hidApi_Close();
            m_link->wait();
        }
        m_link.reset();
        m_cells.reset();
        m_sim.reset();
    }

    // One frame is ten reports: keys 0 to 7, then side lights 0 and 1, each LED
    // with the red, green and blue of its darkened cell and never its alpha.
    void oneFrameIsTenReportsInLedOrder()
    {
        lightDealMain engine;
        LightEngineProbe probe(engine);
        m_cells->handTo(engine);
        engine.setSpeedAndBrightnessMaxNum(4, 4, 4, 4);
        engine.setKeyboardLightConfig(keyConfig(13, 1)); // three levels down: factor 196
        engine.setSideLightConfig(keyConfig(13, 1));
        engine.setHidInterface(m_link.get());
        // 132 keys are 6 rows of 22 columns; the alpha alternates between 0 and 180 to show that
        // alpha never reaches the wire.
        for (int n = 0; n < 132; ++n)
            probe.composeKeyCell(n / 22, n % 22, keyLedColour(n), n % 2 ? 180 : 0);
        for (int k = 0; k < 33; ++k)
            probe.composeSideCell(k, sideLedColour(k), 180);

        probe.sendFrame();
        QVERIFY(m_kb.waitForWrites(10, HidReportProtocol::LightFrame));
        const QList<QByteArray> reports = frames();
        QCOMPARE(reports.size(), 10);

        // 18 LEDs fit in a packet. The 132 keys give 7 full packets of 54 bytes plus 6 LEDs (18
        // bytes). The 33 side lights give 18 + 15 LEDs, which is 54 and 45 bytes.
        const int lengths[10] = {54, 54, 54, 54, 54, 54, 54, 18, 54, 45};
        for (int i = 0; i < 10; ++i) {
            const QByteArray& r = reports.at(i);
            QCOMPARE(r.size(), 64);
            QCOMPARE(byteAt(r, 0), 0x01);
            QCOMPARE(byteAt(r, 1), 0x0F);
            // Byte 2 selects keys (0) or side lights (1), byte 4 is the packet index within that
            // group, and byte 5 is the payload length; everything after the payload must be zero.
            QCOMPARE(byteAt(r, 2), i < 8 ? 0 : 1);
            QCOMPARE(byteAt(r, 3), 0);
            QCOMPARE(byteAt(r, 4), i < 8 ? i : i - 8);
            QCOMPARE(byteAt(r, 5), lengths[i]);
            for (int b = 6 + lengths[i]; b < 64; ++b)
                QCOMPARE(byteAt(r, b), 0);
        }
        // LED n sits in packet n / 18 at slot n % 18; for example, LED 47 is packet 2, slot 11.
        for (int n = 0; n < 132; ++n) {
            const QColor expected = QColor(keyLedColour(n).red(), keyLedColour(n).green(), keyLedColour(n).blue(),
                                           n % 2 ? 180 : 0)
                                        .darker(196);
            QCOMPARE(rgbAt(reports.at(n / 18), n % 18).rgb(), opaque(expected));
        }
        for (int k = 0; k < 33; ++k) {
            QColor expected = sideLedColour(k);
            expected.setAlpha(180);
            QCOMPARE(rgbAt(reports.at(8 + k / 18), k % 18).rgb(), opaque(expected.darker(196)));
        }
        // Spot checks of the order: LED 21 is row 0 column 21, LED 22 row 1
        // column 0; packet 1 starts with row 0 column 18.
        QCOMPARE(rgbAt(reports.at(1), 0).rgb(), opaque(probe.keyFrame(0, 18)));
        // LED 21 is slot 3 of packet 1, since 21 = 18 + 3.
        QCOMPARE(rgbAt(reports.at(1), 3).rgb(), opaque(probe.keyFrame(0, 21)));
        QCOMPARE(rgbAt(reports.at(1), 4).rgb(), opaque(probe.keyFrame(1, 0)));
    }

    // Packets 8 and 9 are still sent with a zero payload; the length byte is not checked here.
    void keyboardWithoutSideLightsStillGetsTheSidePackets()
    {
        lightDealMain engine;
        LightEngineProbe probe(engine);
        m_cells->handTo(engine, false);
        engine.setHidInterface(m_link.get());
        probe.sendFrame();
        QVERIFY(m_kb.waitForWrites(10, HidReportProtocol::LightFrame));
        const QList<QByteArray> reports = frames();
        QCOMPARE(reports.size(), 10);
        for (int i = 8; i < 10; ++i)
            for (int b = 6; b < 64; ++b)
                QCOMPARE(byteAt(reports.at(i), b), 0);
    }

    void withoutALinkNothingIsSent()
    {
        lightDealMain engine;
        LightEngineProbe probe(engine);
        // The first frame has no link to go to; the second one follows the link's destruction. The
        // 50 ms wait gives any stray write time to arrive.
        probe.sendFrame();
        engine.setHidInterface(m_link.get());
        m_link->hidApi_Close();
        m_link->wait();
        m_link.reset(); // the link goes away with its keyboard
        probe.sendFrame();
        QTest::qWait(50);
        QCOMPARE(frames().size(), 0);
    }

    // Streaming on: batches of ten identical reports about every 30 ms; none
    // once streaming is off.
    void streamingSendsBatchesUntilStopped()
    {
        lightDealMain engine;
        // Threads pacing runs the real send thread instead of stepping frames by hand.
        LightEngineProbe probe(engine, LightEngineProbe::Pacing::Threads);
        m_cells->handTo(engine);
        engine.setSpeedAndBrightnessMaxNum(4, 4, 4, 4);
        engine.setHidInterface(m_link.get());
        engine.clearLed_WaveFullColor_TabSaveUpdateAll();
        probe.composeKeyCell(2, 3, QColor(90, 80, 70), 180);

        engine.setSendThreadRunning(true);
        // Sixty reports make at least six batches, so the gap calculation below never divides by
        // zero.
        QVERIFY(m_kb.waitForWrites(60, HidReportProtocol::LightFrame, 10000));
        engine.setSendThreadRunning(false);
        QVERIFY(probe.sendThread()->wait(2000));
        QCoreApplication::processEvents(); // a tick queued before the stop still sends
        QTest::qWait(60);
        // The count must stay the same for another 150 ms and be a multiple of ten, so no batch is
        // cut short by the stop.
        const int afterStop = frames().size();
        QTest::qWait(150);
        QCOMPARE(frames().size(), afterStop);
        QCOMPARE(afterStop % 10, 0);

        const QList<kbtest::SimWrite> writes = m_kb.writes();
        QList<QByteArray> light;
        QList<qint64> batchStarts;
        for (const kbtest::SimWrite& w : writes) {
            if (byteAt(w.report, 1) != 0x0F)
                continue;
            // Each tenth light report starts a new batch, and its write time marks that batch.
            if (light.size() % 10 == 0)
                batchStarts.append(w.timeNs);
            light.append(w.report);
        }
        // The frame is static, so every report must equal the report at the same position in the
        // first batch.
        for (int i = 0; i < light.size(); ++i)
            QCOMPARE(light.at(i), light.at(i % 10));
        // LED 47 (row 2, column 3) is the twelfth of key packet 2.
        QCOMPARE(rgbAt(light.at(2), 11).rgb(), opaque(probe.keyFrame(2, 3)));
        // This guards against a key check that would pass trivially on black.
        QVERIFY(opaque(probe.keyFrame(2, 3)) != qRgb(0, 0, 0));
        const int batches = batchStarts.size();
        // The span between the first and last batch is divided by the gaps between them; for
        // example, six batches spanning 150 ms give 30 ms.
        const double meanGapMs = double(batchStarts.last() - batchStarts.first()) / 1e6 / (batches - 1);
        QVERIFY2(meanGapMs >= 20.0 && meanGapMs <= 200.0, qPrintable(QString::number(meanGapMs)));
    }

    // This is the same check as the streaming test, but the stop goes through
    // stopAllLightThreads() instead of setSendThreadRunning(false).
    void stoppingAllThreadsStopsStreaming()
    {
        lightDealMain engine;
        LightEngineProbe probe(engine, LightEngineProbe::Pacing::Threads);
        m_cells->handTo(engine);
        engine.setHidInterface(m_link.get());
        engine.setSendThreadRunning(true);
        QVERIFY(m_kb.waitForWrites(10, HidReportProtocol::LightFrame, 5000));
        engine.stopAllLightThreads();
        QVERIFY(probe.sendThread()->wait(2000));
        QCoreApplication::processEvents();
        QTest::qWait(60);
        const int afterStop = frames().size();
        QTest::qWait(120);
        QCOMPARE(frames().size(), afterStop);
    }
};

KB_TEST_MAIN(TestLightDealMainStreaming)
#include "tst_lightDealMainStreaming.moc"
