/*
 * Tests the lighting engine's control layer rather than any single effect: construction,
 * brightness and speed mapping, configuring and updating, custom keys, gates and flags, stopping,
 * side lights, cell lifetime and thread shutdown. Each slot gets a fresh engine, a probe that
 * reads and drives its internals, and a 6 × 22 grid of test cells handed to the engine. The probe
 * paces ticks and paints by hand unless it is built with Pacing::Threads, which the thread slots
 * use on their own engine. cleanup destroys the probe before the engine it reads, and the engine
 * before the cells it holds.
 */
#include "support/LightEngineProbe.h"
#include "support/LightTestCells.h"
#include "support/TestMain.h"

#include "ui/mainwidget/devicePage/keyboardPage.h"

#include <QProcess>
#include <QtTest>

#include <memory>

using kbtest::LightEngineProbe;
using kbtest::LightTestCells;

namespace {

// The colour every key and side cell and frame entry shows right after a new configuration.
const QColor kBlackedOut(0, 0, 0, 180);

// Starts from the default configuration for the effect number and fixes the mode colour at (10,
// 200, 90), so brightness and speed are the only inputs a slot varies.
colorInfoData keyConfig(int ledType, int brightness = 4, int speed = 0)
{
    colorInfoData c = defaultColorInfoData(0, ledType);
    c.ledBrightness = brightness;
    c.ledSpeed = speed;
    c.ledModeR = 10;
    c.ledModeG = 200;
    c.ledModeB = 90;
    return c;
}

// Same as keyConfig but marked for the side strip with ledKeyboardOrSide = 1.
colorInfoData sideConfig(int ledType, int brightness = 4, int speed = 0)
{
    colorInfoData c = keyConfig(ledType, brightness, speed);
    c.ledKeyboardOrSide = 1;
    return c;
}

// (r, g, b, alpha) as QColor darkens it; factor 100 leaves it exactly.
QColor darkened(const QColor& colour, int alpha, int factor)
{
    // Alpha is set before darker() so the expected value matches a cell composed at that alpha.
    QColor c = colour;
    c.setAlpha(alpha);
    return factor == 100 ? c : c.darker(factor);
}

} // namespace

class TestLightDealMain : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<lightDealMain> m_engine;
    std::unique_ptr<LightEngineProbe> m_probe;
    std::unique_ptr<LightTestCells> m_cells;

    lightDealMain& engine() { return *m_engine; }
    LightEngineProbe& probe() { return *m_probe; }

private slots:
    // The maxima are passed as two speed and brightness pairs, all 4 here. Brightness 4 is
    // therefore full, and slots needing other maxima set them again before configuring.
    void init()
    {
        m_engine = std::make_unique<lightDealMain>(nullptr);
        m_probe = std::make_unique<LightEngineProbe>(*m_engine);
        m_cells = std::make_unique<LightTestCells>();
        m_cells->handTo(*m_engine);
        m_engine->setSpeedAndBrightnessMaxNum(4, 4, 4, 4);
    }
    void cleanup()
    {
        m_probe.reset();
        m_engine.reset();
        m_cells.reset();
    }

    // A default-built engine with thread pacing starts no thread, and both gates are closed. It
    // has no mode (−1), half-transparent black side frame entries, 104 keys and a last snake index
    // of 131.
    void constructionStartsNothing()
    {
        lightDealMain fresh;
        LightEngineProbe p(fresh, LightEngineProbe::Pacing::Threads);
        for (QThread* t : p.threads())
            QVERIFY(!t->isRunning());
        QVERIFY(!p.keyGateOpen());
        QVERIFY(!p.sideGateOpen());
        QCOMPARE(p.keyMode(), -1);
        QCOMPARE(p.sideMode(), -1);
        QCOMPARE(p.sideFrame(0), QColor(0, 0, 0, 128));
        QCOMPARE(p.keyNum(), 104);
        QCOMPARE(p.lastKeyIndex(), 131);
    }

    // A cell composed with colour C at full brightness keeps C; at brightness 0
    // it is C darkened by 100 + 4 levels x 32.
    void composedColourFollowsTheBrightness_data()
    {
        // factor is the QColor::darker argument expected. 100 leaves the colour as composed, while
        // brightness 0 gives 228 with maximum 4 and 244 with maximum 9. Brightness above the
        // maximum counts as full, and a negative brightness counts as zero.
        QTest::addColumn<int>("brightnessMax");
        QTest::addColumn<int>("brightness");
        QTest::addColumn<int>("factor");
        QTest::newRow("max 4, full") << 4 << 4 << 100;
        QTest::newRow("max 4, zero") << 4 << 0 << 228;
        QTest::newRow("max 9, zero") << 9 << 0 << 244;
        QTest::newRow("max 9, full") << 9 << 9 << 100;
        QTest::newRow("max 4, above max") << 4 << 9 << 100;
        QTest::newRow("max 4, negative") << 4 << -3 << 228;
    }
    void composedColourFollowsTheBrightness()
    {
        QFETCH(int, brightnessMax);
        QFETCH(int, brightness);
        QFETCH(int, factor);
        engine().setSpeedAndBrightnessMaxNum(4, brightnessMax, 4, brightnessMax);
        engine().setKeyboardLightConfig(keyConfig(13, brightness));
        engine().setSideLightConfig(sideConfig(13, brightness));
        const QColor c(10, 200, 90);
        probe().composeKeyCell(2, 5, c, 180);
        probe().composeSideCell(7, c, 180);
        QCOMPARE(probe().keyFrame(2, 5), darkened(c, 180, factor));
        QCOMPARE(probe().sideFrame(7), darkened(c, 180, factor));
        // Cross-checks that factor 100 keeps RGB and alpha exactly as composed.
        if (factor == 100)
            QCOMPARE(probe().keyFrame(2, 5), QColor(10, 200, 90, 180));
    }

    // Configuring before any maxima are set keeps a darker step of 32 and factor 100 rather than
    // dividing by a zero level count. New maxima take effect only at the next
    // setKeyboardLightConfig, which then gives step 16 and factor 100 + 9 × 16 = 244.
    void configurationBeforeTheMaximaNeverDividesByZero()
    {
        lightDealMain fresh;
        LightEngineProbe p(fresh);
        LightTestCells cells;
        cells.handTo(fresh);
        fresh.setKeyboardLightConfig(keyConfig(13, 0));
        fresh.setSideLightConfig(sideConfig(13, 0));
        QCOMPARE(p.keyDarkerStep(), 32);
        QCOMPARE(p.sideDarkerStep(), 32);
        QCOMPARE(p.keyBrightnessFactor(), 100); // no levels known yet: never lighter, never darker
        fresh.setSpeedAndBrightnessMaxNum(4, 9, 4, 9);
        QCOMPARE(p.keyDarkerStep(), 32); // the next configuration recomputes it
        fresh.setKeyboardLightConfig(keyConfig(13, 0));
        QCOMPARE(p.keyDarkerStep(), 16);
        QCOMPARE(p.keyBrightnessFactor(), 244);
    }

    void tickPeriodFromTheSpeedTable_data()
    {
        QTest::addColumn<int>("speedMax");
        QTest::addColumn<int>("ledType");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("period");
        // Four speed levels give periods 28 at speed 0, 19 at 2 and 8 at 4, and nine levels give
        // 24 at 2 and 8 at 9. Speeds outside 0 to max are clamped to the ends, and effect 20 ticks
        // at 10 in both of its cases.
        QTest::newRow("4 speeds, 0") << 4 << 0 << 0 << 28;
        QTest::newRow("4 speeds, 2") << 4 << 0 << 2 << 19;
        QTest::newRow("4 speeds, 4") << 4 << 0 << 4 << 8;
        QTest::newRow("4 speeds, 9 clamped") << 4 << 0 << 9 << 8;
        QTest::newRow("4 speeds, -1 clamped") << 4 << 0 << -1 << 28;
        QTest::newRow("9 speeds, 2") << 9 << 0 << 2 << 24;
        QTest::newRow("9 speeds, 9") << 9 << 0 << 9 << 8;
        QTest::newRow("9 speeds, 12 clamped") << 9 << 0 << 12 << 8;
        QTest::newRow("music, slow") << 4 << 20 << 0 << 10;
        QTest::newRow("music, fast") << 9 << 20 << 9 << 10;
    }
    void tickPeriodFromTheSpeedTable()
    {
        QFETCH(int, speedMax);
        QFETCH(int, ledType);
        QFETCH(int, speed);
        QFETCH(int, period);
        engine().setSpeedAndBrightnessMaxNum(speedMax, 4, speedMax, 4);
        engine().setKeyboardLightConfig(keyConfig(ledType, 4, speed));
        QCOMPARE(probe().keyTickInterval(), period);
        // The side check is skipped for effect 20, which is configured for keys only here.
        if (ledType != 20) {
            engine().setSideLightConfig(sideConfig(ledType, 4, speed));
            QCOMPARE(probe().sideTickInterval(), period);
        }
    }

    void updateChangesSettingsWithoutRestarting()
    {
        engine().setKeyboardLightConfig(keyConfig(13, 4, 0));
        QCOMPARE(probe().keyTickInterval(), 28);
        const QColor shown(1, 2, 3, 4);
        m_cells->key(0, 0)->setLightColor(shown);
        probe().composeKeyCell(1, 1, QColor(50, 60, 70), 180);
        const QColor frameBefore = probe().keyFrame(1, 1);

        // An update changes the period from 28 to 14 and the stored effect type, while the running
        // mode stays 13. No cell or frame is repainted and the gate stays open. A new brightness
        // reaches the factor at once but shows only from the next tick.
        engine().updateKeyboardLightConfig(keyConfig(2, 4, 3));
        QCOMPARE(probe().keyTickInterval(), 14);
        QCOMPARE(probe().keyMode(), 13); // the running effect goes on
        QCOMPARE(probe().keyEffect().ledType, 2);
        QCOMPARE(m_cells->key(0, 0)->getLightColor(), shown); // nothing repainted
        QCOMPARE(probe().keyFrame(1, 1), frameBefore);
        QVERIFY(probe().keyGateOpen());

        engine().updateKeyboardLightConfig(keyConfig(2, 0, 3));
        QCOMPARE(probe().keyBrightnessFactor(), 228); // brightness counts from the next tick
    }

    void newKeyConfigurationBlacksOutAndOpensTheGates()
    {
        // Every cell is first set to (9, 9, 9) so the blackout can be seen replacing it.
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 22; ++c)
                m_cells->key(r, c)->setLightColor(QColor(9, 9, 9));
        engine().setKeyboardLightConfig(keyConfig(13));
        QCOMPARE(probe().keyMode(), 13);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 22; ++c) {
                QCOMPARE(m_cells->key(r, c)->getLightColor(), kBlackedOut);
                QCOMPARE(probe().keyFrame(r, c), kBlackedOut);
            }
        QVERIFY(probe().keyGateOpen());
        QVERIFY(probe().sideGateOpen());
        // A key configuration raises both tick flags and the paint flag. The send flag stays down
        // and rises only through setSendThreadRunning.
        QVERIFY(probe().keyTickFlag());
        QVERIFY(probe().sideTickFlag());
        QVERIFY(probe().paintFlag());
        QVERIFY(!probe().sendFlag());

        // An effect number without an effect: ticks and painting leave the black.
        probe().ticks(5);
        // Mode 13 has no effect behind it, so ticks and painting leave the cells at kBlackedOut.
        probe().paint();
        QCOMPARE(m_cells->key(3, 3)->getLightColor(), kBlackedOut);
    }

    // Custom mode 10 keeps what the cells already show instead of blacking them out.
    void customKeepsTheCellsColours()
    {
        m_cells->key(2, 2)->setLightColor(QColor(1, 2, 3));
        engine().setKeyboardLightConfig(keyConfig(10));
        QCOMPARE(m_cells->key(2, 2)->getLightColor(), QColor(1, 2, 3));
    }

    void customKeysTakeTheCellsColours()
    {
        engine().setKeyboardLightConfig(keyConfig(13));
        probe().composeKeyCell(0, 0, QColor(7, 7, 7), 180);
        m_cells->key(1, 4)->setLightColor(QColor(11, 22, 33));
        m_cells->key(5, 21)->setLightColor(QColor(44, 55, 66));
        // The null entry is skipped. Each listed key's record takes its cell colour at intensity
        // 255, the mode switches to 10, and the frame entry of the unlisted cell (0, 0) is left as
        // composed.
        engine().updateCustomLightKeys({m_cells->key(1, 4), m_cells->key(5, 21), nullptr});
        QCOMPARE(probe().keyMode(), 10);
        const KeyLightRecord& a = probe().keyRecord(1, 4);
        QCOMPARE(QColor(a.r, a.g, a.b), QColor(11, 22, 33));
        QCOMPARE(a.intensity, 255);
        const KeyLightRecord& b = probe().keyRecord(5, 21);
        QCOMPARE(QColor(b.r, b.g, b.b), QColor(44, 55, 66));
        QCOMPARE(probe().keyFrame(0, 0), QColor(7, 7, 7, 180)); // mode 10 leaves the frame
        QCOMPARE(m_cells->key(1, 4)->getLightColor(), QColor(11, 22, 33));
    }

    void modeSetShowsTheRecordsTransparently()
    {
        engine().setKeyboardLightConfig(keyConfig(13));
        // The records are written directly, then the mode is set again. Each record's RGB goes to
        // frame and cell: keys get alpha 255 in the frame but 0 in the cell, and side entries get
        // 0 in both.
        probe().keyRecord(3, 4) = KeyLightRecord{100, 110, 120, 0, 0, 0, 0};
        probe().sideRecord(2) = KeyLightRecord{5, 6, 7, 0, 0, 0, 0};
        probe().setKeyEffectMode(13);
        probe().setSideEffectMode(13);
        QCOMPARE(probe().keyFrame(3, 4), QColor(100, 110, 120, 255));
        QCOMPARE(m_cells->key(3, 4)->getLightColor(), QColor(100, 110, 120, 0));
        QCOMPARE(probe().sideFrame(2), QColor(5, 6, 7, 0));
        QCOMPARE(m_cells->side(2)->getLightColor(), QColor(5, 6, 7, 0));
    }

    void sideConfigurationBlacksOutTheSideCellsOnly()
    {
        // A side configuration on its own blacks out only the 33 side cells and leaves side pacing
        // off until a key configuration arrives.
        engine().setSideLightConfig(sideConfig(3));
        QCOMPARE(probe().sideMode(), 3);
        for (int k = 0; k < 33; ++k) {
            QCOMPARE(m_cells->side(k)->getLightColor(), kBlackedOut);
            QCOMPARE(probe().sideFrame(k), kBlackedOut);
        }
        QVERIFY(!probe().sideGateOpen()); // side pacing waits for a key configuration
        QVERIFY(!probe().sideTickFlag());
    }

    void settingsFoldRotationsOntoDirections()
    {
        // Direction 6 is stored as 0 and 7 as 1. ledModeType 0 gives single colour and 2 gives
        // full colour, and this configuration yields brightnessIndex 5.
        colorInfoData c = keyConfig(4);
        c.ledDirection = 6;
        engine().setKeyboardLightConfig(c);
        QCOMPARE(probe().keyEffect().ledDirection, 0);
        QCOMPARE(probe().keyEffect().brightnessIndex, 5);
        c.ledDirection = 7;
        engine().updateKeyboardLightConfig(c);
        QCOMPARE(probe().keyEffect().ledDirection, 1);
        c.ledModeType = 0;
        engine().updateKeyboardLightConfig(c);
        QVERIFY(!probe().keyFullColor());
        c.ledModeType = 2;
        engine().updateKeyboardLightConfig(c);
        QVERIFY(probe().keyFullColor());
    }

    // For effect 20 the bars are off at directions 3 and 0 and on at 2.
    void musicDirectionSwitchesTheBars()
    {
        colorInfoData c = keyConfig(20);
        c.ledDirection = 3;
        engine().setKeyboardLightConfig(c);
        QVERIFY(!probe().musicBarsOn());
        c.ledDirection = 0;
        engine().updateKeyboardLightConfig(c);
        QVERIFY(!probe().musicBarsOn());
        c.ledDirection = 2;
        engine().updateKeyboardLightConfig(c);
        QVERIFY(probe().musicBarsOn());
    }

    void keyCountSetsTheSnakeEnd_data()
    {
        // Known key counts set the last snake index: 61 → 74, 84 → 95, 87 → 107, and 104 and 108 →
        // 131. Counts 63 and 34 keep the previous index, which the slot first makes 95 by applying
        // 84.
        QTest::addColumn<int>("keyNum");
        QTest::addColumn<int>("lastKeyIndex");
        QTest::newRow("61") << 61 << 74;
        QTest::newRow("84") << 84 << 95;
        QTest::newRow("87") << 87 << 107;
        QTest::newRow("104") << 104 << 131;
        QTest::newRow("108") << 108 << 131;
        QTest::newRow("63 keeps") << 63 << 95;
        QTest::newRow("34 keeps") << 34 << 95;
    }
    void keyCountSetsTheSnakeEnd()
    {
        QFETCH(int, keyNum);
        QFETCH(int, lastKeyIndex);
        engine().setKeyNum(84);
        engine().setKeyNum(keyNum);
        QCOMPARE(probe().keyNum(), keyNum);
        QCOMPARE(probe().lastKeyIndex(), lastKeyIndex);
    }

    // After stopAllLightThreads every gate and flag is down. Clearing, composing, ticking and
    // painting then leave the key cells blacked out and the side cell unchanged, and a key press
    // is not recorded.
    void nothingChangesAfterStopping()
    {
        engine().setKeyboardLightConfig(keyConfig(13));
        engine().setSendThreadRunning(true);
        QVERIFY(probe().sendFlag());
        engine().stopAllLightThreads();
        QVERIFY(!probe().keyGateOpen());
        QVERIFY(!probe().sideGateOpen());
        QVERIFY(!probe().keyTickFlag());
        QVERIFY(!probe().paintFlag());
        QVERIFY(!probe().sendFlag());

        const QColor sideBefore = m_cells->side(0)->getLightColor();
        engine().clearLed_WaveFullColor_TabSaveUpdateAll();
        probe().composeSideCell(0, QColor(200, 0, 0), 180);
        probe().ticks(3);
        probe().paint();
        QCOMPARE(m_cells->key(0, 0)->getLightColor(), kBlackedOut);
        QCOMPARE(m_cells->side(0)->getLightColor(), sideBefore);

        engine().reactToKeyPress(3, 7);
        QCOMPARE(probe().pressedRow(), 0);
        QCOMPARE(probe().pressedColumn(), 0);
    }

    // With both gates closed, paint and key presses are ignored. Reopened, paint shows the cleared
    // opaque black and presses inside the 6 × 22 grid are stored, while row 6 or column −1 leaves
    // the last press in place.
    void closedGateBlocksPaintAndReactions()
    {
        engine().setKeyboardLightConfig(keyConfig(13));
        probe().setGates(false, false);
        engine().clearLed_WaveFullColor_TabSaveUpdateAll();
        probe().paint();
        QCOMPARE(m_cells->key(2, 2)->getLightColor(), kBlackedOut);
        engine().reactToKeyPress(2, 2);
        QCOMPARE(probe().pressedRow(), 0);

        probe().setGates(true, true);
        probe().paint();
        QCOMPARE(m_cells->key(2, 2)->getLightColor(), QColor(0, 0, 0, 255));
        engine().reactToKeyPress(2, 3);
        QCOMPARE(probe().pressedRow(), 2);
        QCOMPARE(probe().pressedColumn(), 3);
        engine().reactToKeyPress(6, 0); // outside the grid
        engine().reactToKeyPress(0, -1);
        QCOMPARE(probe().pressedRow(), 2);
        QCOMPARE(probe().pressedColumn(), 3);
    }

    void sidePaintingNeedsSideLights()
    {
        // Cells handed over with false keep their side cells blacked out despite a composed side
        // colour, until setSideLightHave(true) enables side painting.
        m_cells->handTo(engine(), false);
        engine().setKeyboardLightConfig(keyConfig(13));
        engine().setSideLightConfig(sideConfig(13));
        probe().composeSideCell(4, QColor(0, 200, 0), 180);
        probe().paint();
        QCOMPARE(m_cells->side(4)->getLightColor(), kBlackedOut);

        engine().setSideLightHave(true);
        probe().paint();
        QCOMPARE(m_cells->side(4)->getLightColor(), QColor(0, 200, 0, 180));
    }

    void deletedAndMissingCellsAreSkipped()
    {
        // Cells removed before the hand-over, deleted after it, or all destroyed must be passed
        // over by paint, custom keys and mode setting. The frame entry of a deleted cell is still
        // filled from its record.
        m_cells->removeKey(0, 1);
        m_cells->handTo(engine());
        m_cells->removeKey(4, 20); // deleted after it was handed over
        engine().setKeyboardLightConfig(keyConfig(13));
        engine().setSideLightConfig(sideConfig(13));
        probe().paint();
        engine().updateCustomLightKeys({m_cells->key(1, 1)});
        probe().setKeyEffectMode(13);
        m_cells->destroyAll(); // the drawn keyboard goes away on unplug
        engine().setKeyboardLightConfig(keyConfig(13));
        engine().setSideLightConfig(sideConfig(13));
        probe().ticks(2);
        probe().paint();
        probe().setKeyEffectMode(13);
        probe().setSideEffectMode(13);
        QCOMPARE(probe().keyFrame(4, 20), QColor(0, 0, 0, 255));
    }

    void moreSideCellsThanSideLedsAreIgnored()
    {
        // 40 side cells against 33 side LEDs: index 32 is painted, and index 33 onward is left as
        // it was.
        LightTestCells wide(40);
        wide.handTo(engine());
        const QColor extraBefore = wide.side(33)->getLightColor();
        engine().setKeyboardLightConfig(keyConfig(13));
        engine().setSideLightConfig(sideConfig(13));
        probe().paint();
        probe().setSideEffectMode(13);
        QCOMPARE(wide.side(33)->getLightColor(), extraBefore);
        QCOMPARE(wide.side(32)->getLightColor(), QColor(0, 0, 0, 0));
    }

    // Rows shorter than the grid leave null cells at their ends.
    void shortRowsLeaveNullCells()
    {
        // Row r keeps columns 0 to 13 + r, so rows end in null entries that the 61-key engine must
        // step over.
        for (int r = 0; r < 6; ++r)
            for (int c = 14 + r; c < 22; ++c)
                m_cells->removeKey(r, c);
        m_cells->handTo(engine());
        engine().setKeyNum(61);
        engine().setKeyboardLightConfig(keyConfig(13));
        probe().ticks(3);
        probe().paint();
        probe().setKeyEffectMode(13);
        engine().applyCustomLight();
        QCOMPARE(m_cells->key(0, 13)->getLightColor(), QColor(0, 0, 0, 0));
    }

    // The real drawn keyboard, torn down while the engine still holds its cells.
    void drawnKeyboardTornDown()
    {
        // Uses a real keyboardPage for model Board19RGB and hands its buttons to the engine. It
        // then deletes the page and paints and configures again; the slot passes if nothing
        // touches the destroyed buttons.
        auto page = std::make_unique<keyboardPage>(34);
        page->setModel(QStringLiteral("Board19RGB"), 34);
        QVERIFY(!page->getKeyButtonMap().isEmpty());
        engine().setKeyButtons(page->m_keyButtons);
        engine().setSideLightButtons(page->getSideLightButtons());
        engine().setSideLightHave(page->hasSideLights());
        engine().setKeyNum(34);
        engine().setKeyboardLightConfig(keyConfig(13));
        engine().setSideLightConfig(sideConfig(13));
        probe().ticks(3);
        probe().paint();
        engine().applyCustomLight();
        engine().updateCustomLightKeys(page->getKeyButtonMap().values());
        page.reset();
        probe().paint();
        engine().setKeyboardLightConfig(keyConfig(13));
        probe().paint();
    }

    void clearSetsTheWholeKeyFrameToOpaqueBlack()
    {
        engine().setKeyboardLightConfig(keyConfig(13));
        // The composed cell proves that clearing overwrites every one of the 132 key frame
        // entries, not just untouched ones.
        probe().composeKeyCell(5, 21, QColor(200, 100, 50), 180);
        engine().clearLed_WaveFullColor_TabSaveUpdateAll();
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 22; ++c)
                QCOMPARE(probe().keyFrame(r, c), QColor(0, 0, 0, 255));
    }

    void shutdownJoinsEveryThread()
    {
        // With thread pacing, a key configuration plus sending starts every thread, and shutdown
        // leaves all of them finished.
        lightDealMain threaded;
        LightEngineProbe p(threaded, LightEngineProbe::Pacing::Threads);
        LightTestCells cells;
        cells.handTo(threaded);
        threaded.setSpeedAndBrightnessMaxNum(4, 4, 4, 4);
        threaded.setKeyboardLightConfig(keyConfig(13));
        threaded.setSendThreadRunning(true);
        for (QThread* t : p.threads())
            QVERIFY(t->isRunning());
        threaded.shutdown();
        for (QThread* t : p.threads())
            QVERIFY(t->isFinished());
    }

    // The program's quit path ends the process with exit(); the pacing threads
    // are stopped and joined all the same.
    void processEndJoinsThePacingThreads_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QByteArray>("lastLine");
        QTest::newRow("exit") << QStringLiteral("exit") << QByteArray("threads=4 running=0");
        QTest::newRow("quit") << QStringLiteral("quit") << QByteArray("threads=4 running=0");
    }
    void processEndJoinsThePacingThreads()
    {
        QFETCH(QString, how);
        QFETCH(QByteArray, lastLine);
        QProcess p;
        // Runs the helper program with "exit" or "quit" and expects a normal exit with code 0. The
        // last output line must report 4 threads, none running, within 20 seconds.
        p.start(kbtest::programPath(QStringLiteral("probe_lightEngineExit")), {how});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        const QList<QByteArray> lines = p.readAllStandardOutput().trimmed().split('\n');
        QCOMPARE(lines.last().trimmed(), lastLine);
    }

    // Nobody sees the frames and none are streamed: the effect rests, its
    // pacing ends, and it goes on from the same step when it is seen again.
    void anUnseenEffectRestsAndGoesOn()
    {
        // After 10 ticks at 2 levels each, the record's intensity is 235.
        engine().setKeyboardLightConfig(keyConfig(1)); // Breath: every tick 2 levels darker
        probe().ticks(10);
        probe().paint();
        const KeyLightRecord before = probe().keyRecord(0, 0);
        QCOMPARE(before.intensity, 235);
        const QColor frameBefore = probe().keyFrame(0, 0);
        const QColor shownBefore = m_cells->key(0, 0)->getLightColor();

        // Hiding the preview without streaming drops all three flags, so even ticks already
        // delivered leave record, frame and cells alone. Shown again, the next tick continues from
        // 235 to 233.
        engine().setPreviewShown(false);
        QVERIFY(!probe().keyTickFlag());
        QVERIFY(!probe().sideTickFlag());
        QVERIFY(!probe().paintFlag());
        probe().ticks(20); // late ticks already on their way change nothing
        probe().paint();
        QCOMPARE(probe().keyRecord(0, 0).intensity, before.intensity);
        QCOMPARE(probe().keyFrame(0, 0), frameBefore);
        QCOMPARE(m_cells->key(0, 0)->getLightColor(), shownBefore);

        engine().setPreviewShown(true);
        QVERIFY(probe().keyTickFlag());
        QVERIFY(probe().sideTickFlag());
        QVERIFY(probe().paintFlag());
        probe().keyTicks();
        QCOMPARE(probe().keyRecord(0, 0).intensity, before.intensity - 2);
    }

    // Streamed to the keyboard, the frames go on being made while nobody
    // sees them; only the drawn keyboard is left as it was.
    void anUnseenEffectStreamedGoesOnWithoutPainting()
    {
        engine().setKeyboardLightConfig(keyConfig(1));
        engine().setPreviewShown(false);
        // With streaming on, a hidden preview still ticks, so intensity reaches 235, but the cells
        // are not painted. Ending the stream without a preview then stops the ticks too.
        engine().setSendThreadRunning(true);
        QVERIFY(probe().keyTickFlag());
        QVERIFY(probe().sendFlag());
        QVERIFY(!probe().paintFlag());
        const QColor shownBefore = m_cells->key(0, 0)->getLightColor();
        probe().ticks(10);
        probe().paint();
        QCOMPARE(probe().keyRecord(0, 0).intensity, 235);
        QCOMPARE(m_cells->key(0, 0)->getLightColor(), shownBefore);

        engine().setSendThreadRunning(false);
        QVERIFY(!probe().keyTickFlag());
    }

    // A keyboard without side lights has no side tick to wait for.
    void noSidePacingWithoutSideLights()
    {
        // The side tick flag follows setSideLightHave even after the key configuration has been
        // applied.
        engine().setSideLightHave(false);
        engine().setKeyboardLightConfig(keyConfig(1));
        QVERIFY(probe().keyTickFlag());
        QVERIFY(!probe().sideTickFlag());
        engine().setSideLightHave(true);
        QVERIFY(probe().sideTickFlag());
    }

    // Lights off: the cells are dark, as the keyboard is, whatever is
    // configured meanwhile, and the effect rests; on again, the frame shows.
    void lightsOffLeaveTheCellsDark()
    {
        engine().setKeyboardLightConfig(keyConfig(1));
        probe().ticks(10);
        probe().paint();
        QVERIFY(m_cells->key(0, 0)->getLightColor() != kBlackedOut);

        // While lights are off, the flags drop and every key and side cell shows kBlackedOut
        // whatever is configured. Turning them on raises the flags and copies the current frame
        // into the cells at once, and the next tick shows Static's composed mode colour.
        engine().setLightsOn(false);
        QVERIFY(!probe().keyTickFlag());
        QVERIFY(!probe().paintFlag());
        engine().setKeyboardLightConfig(keyConfig(0)); // Static shows its colour at once when lit
        engine().setSideLightConfig(sideConfig(0));
        probe().ticks(3);
        probe().paint();
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 22; ++c)
                QCOMPARE(m_cells->key(r, c)->getLightColor(), kBlackedOut);
        for (int k = 0; k < 33; ++k)
            QCOMPARE(m_cells->side(k)->getLightColor(), kBlackedOut);

        engine().setLightsOn(true);
        QVERIFY(probe().keyTickFlag());
        QVERIFY(probe().paintFlag());
        QCOMPARE(m_cells->key(0, 0)->getLightColor(), probe().keyFrame(0, 0));
        probe().ticks();
        probe().paint();
        QCOMPARE(m_cells->key(0, 0)->getLightColor(), probe().composedKey(QColor(10, 200, 90), 180));
    }

    void aStopAndStartInARowLeavesEverythingRunning()
    {
        lightDealMain threaded;
        LightEngineProbe p(threaded, LightEngineProbe::Pacing::Threads);
        LightTestCells cells;
        cells.handTo(threaded);
        threaded.setSpeedAndBrightnessMaxNum(4, 4, 4, 4);
        // Twenty stop and start pairs, with waits of 0 to 24 ms and 0 to 12 ms between calls. The
        // engine must still end with the gate open and all three threads running, and it must give
        // at least three tick and three paint signals within five seconds.
        for (int i = 0; i < 20; ++i) {
            threaded.setKeyboardLightConfig(keyConfig(13));
            QTest::qWait(i % 7 * 4);
            threaded.stopAllLightThreads();
            QTest::qWait(i % 5 * 3);
        }
        threaded.setKeyboardLightConfig(keyConfig(13));
        QVERIFY(p.keyGateOpen());
        QSignalSpy ticks(p.keyTickThread(), &updateLightMainThread::sigDviceUpdateAllKeyColor);
        QSignalSpy paints(p.paintThread(), &updateLightMainThreadUI::sigDviceUpdateAllKeyColorUI);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3 && paints.count() >= 3, 5000);
        QVERIFY(p.keyTickThread()->isRunning());
        QVERIFY(p.sideTickThread()->isRunning());
        QVERIFY(p.paintThread()->isRunning());
    }
};

KB_TEST_MAIN(TestLightDealMain)
#include "tst_lightDealMain.moc"
