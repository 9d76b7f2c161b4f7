// Key-press reactions of the light engine: Reactive, Cross, Speed Respond and
// the table of waves that presses start, stepped tick by tick.
#include "support/KeyEffectRig.h"
#include "support/TestMain.h"

#include "ui/mainwidget/devicePage/lightDeal/LightColorTables.h"

#include <QtTest>

#include <algorithm>

using kbtest::KeyEffectRig;

namespace {

const QColor kBlack(0, 0, 0);
const QColor kColour1(10, 200, 90);

// Every key of a row, or of a column, as KeyEffectRig names keys.
QStringList rowAndColumn(int row, int column)
{
    QStringList keys;
    for (int r = 0; r < KeyEffectRig::Rows; ++r)
        for (int c = 0; c < KeyEffectRig::Columns; ++c)
            if (r == row || c == column)
                keys << KeyEffectRig::key(r, c);
    return keys;
}

} // namespace

class TestLightDealMainKeyPress : public QObject
{
    Q_OBJECT
private slots:
    void reactiveSingleColourFadesToRest()
    {
        KeyEffectRig rig;
        rig.start(6, 0, false, kColour1, kBlack);
        rig.press(2, 5);
        for (int tick = 1; tick <= 127; ++tick) {
            rig.ticks();
            const int level = 255 - 2 * tick;
            QCOMPARE(rig.frame(2, 5), KeyEffectRig::shown(KeyEffectRig::mix(kColour1, kBlack, level),
                                                          std::min(level, 200)));
            QCOMPARE(rig.litKeys(), QStringList{KeyEffectRig::key(2, 5)});
        }
        rig.ticks(); // the 128th tick reaches the bottom
        QCOMPARE(rig.frame(2, 5), KeyEffectRig::shown(kBlack, 0));
        rig.ticks(5);
        QVERIFY(rig.litKeys().isEmpty());
    }

    void reactiveSingleColourOnAColouredGround()
    {
        const QColor ground(0, 0, 120);
        KeyEffectRig rig;
        rig.start(6, 0, false, kColour1, ground);
        rig.press(0, 0);
        rig.ticks(64);
        QCOMPARE(rig.frame(0, 0), KeyEffectRig::shown(KeyEffectRig::mix(kColour1, ground, 127), 180));
        QCOMPARE(rig.frame(3, 3), KeyEffectRig::shown(KeyEffectRig::mix(ground, ground, 0), 180));
        rig.ticks(64);
        QCOMPARE(rig.frame(0, 0), KeyEffectRig::shown(KeyEffectRig::mix(ground, ground, 0), 180));
    }

    // The pressed key walks the reaction colours from entry 9 down to entry 1,
    // 19 ticks a phase, then fades back to colour 2.
    void reactiveFullColourWalksTheCycle()
    {
        KeyEffectRig rig;
        rig.start(6, 0, true, kColour1, kBlack);
        rig.press(1, 3);
        for (int tick = 1; tick <= 172; ++tick) {
            rig.ticks();
            const QColor f = rig.frame(1, 3);
            const int phaseEnd = (tick - 1) / 19; // ticks 1, 20, 39, .. end a phase
            if ((tick - 1) % 19 == 0 && phaseEnd <= 8) {
                // At a phase end the key shows one reaction colour in full.
                const QColor& entry = reactiveColorTable[9 - phaseEnd];
                QCOMPARE(QColor(f.rgb()), KeyEffectRig::mix(entry, entry, 255));
            }
            if (tick <= 152) {
                QCOMPARE(f.alpha(), 180);
            } else {
                const int level = std::max(255 - 14 * (tick - 153), 0);
                QCOMPARE(f, KeyEffectRig::shown(KeyEffectRig::mix(reactiveColorTable[1], kBlack, level),
                                                std::min(level, 200)));
            }
        }
        QCOMPARE(rig.alpha(1, 3), 0);
        rig.ticks(30);
        QVERIFY(rig.litKeys().isEmpty());
    }

    void reactiveFullColourFadesAgainstTheNextColour()
    {
        KeyEffectRig rig;
        rig.start(6, 0, true, kColour1, kBlack);
        rig.press(4, 4);
        rig.ticks(10); // falling in phase 2: entry 9 over entry 8
        QCOMPARE(rig.frame(4, 4),
                 KeyEffectRig::shown(KeyEffectRig::mix(reactiveColorTable[9], reactiveColorTable[8], 255 - 14 * 9),
                                     180));
        rig.ticks(19); // rising in phase 3: entry 7 over entry 8
        QCOMPARE(rig.frame(4, 4),
                 KeyEffectRig::shown(KeyEffectRig::mix(reactiveColorTable[7], reactiveColorTable[8], 14 * 9), 180));
    }

    void aPressRestartsARunningKey()
    {
        KeyEffectRig rig;
        rig.start(6, 0, false, kColour1, kBlack);
        rig.press(2, 2);
        rig.ticks(100);
        rig.press(2, 2);
        rig.ticks();
        QCOMPARE(rig.frame(2, 2), KeyEffectRig::shown(KeyEffectRig::mix(kColour1, kBlack, 253), 200));
    }

    void crossLightsRowAndColumn_data()
    {
        QTest::addColumn<bool>("fullColour");
        QTest::newRow("single colour") << false;
        QTest::newRow("full colour") << true;
    }
    void crossLightsRowAndColumn()
    {
        QFETCH(bool, fullColour);
        KeyEffectRig rig;
        rig.start(11, 0, fullColour, kColour1, kBlack);
        rig.press(2, 5);
        rig.ticks();
        const QStringList lit = rig.litKeys();
        QCOMPARE(lit.size(), 27);
        QCOMPARE(lit, rowAndColumn(2, 5));
        // Every lit key shows the same as the pressed one.
        for (int c = 0; c < KeyEffectRig::Columns; ++c)
            QCOMPARE(rig.frame(2, c), rig.frame(2, 5));
        for (int r = 0; r < KeyEffectRig::Rows; ++r)
            QCOMPARE(rig.frame(r, 5), rig.frame(2, 5));
        rig.ticks(fullColour ? 171 : 127);
        QVERIFY(rig.litKeys().isEmpty());
    }

    // Direction 0 fills from the bottom row up; a second event while the last
    // row is still above 120 adds a row; without events the bar drains, last
    // row first.
    void speedRespondAddsARowAndDrains()
    {
        KeyEffectRig rig;
        rig.start(12, 0, true, kColour1, kBlack);
        rig.press(0, 0);
        rig.ticks();
        QCOMPARE(rig.frame(5, 0),
                 KeyEffectRig::shown(KeyEffectRig::mix(speedRespondColorTable[0], kBlack, 230), 200));
        QCOMPARE(rig.litKeys(), rig.keysWhere([](int r, int) { return r == 5; }));
        rig.ticks(4); // row 5 at 130
        rig.press(0, 0); // a release, say
        // Both rows relit: row 5 holds at 255 while row 4 drains from 235.
        for (int tick = 1; tick <= 10; ++tick) {
            rig.ticks();
            QCOMPARE(rig.frame(5, 7),
                     KeyEffectRig::shown(KeyEffectRig::mix(speedRespondColorTable[0], kBlack, 255), 200));
            const int before = std::max(235 - 25 * (tick - 1), 0);
            const int after = std::max(235 - 25 * tick, 0);
            QCOMPARE(rig.frame(4, 7),
                     KeyEffectRig::shown(KeyEffectRig::mix(speedRespondColorTable[1], kBlack, after),
                                         std::min(before, 200)));
        }
        for (int tick = 1; tick <= 11; ++tick) {
            rig.ticks();
            QCOMPARE(rig.alpha(4, 0), 0);
            QCOMPARE(rig.frame(5, 21).rgb(),
                     KeyEffectRig::mix(speedRespondColorTable[0], kBlack, std::max(255 - 25 * tick, 0)).rgb());
        }
        rig.ticks();
        QVERIFY(rig.litKeys().isEmpty());
    }

    // Six quick events build a full bar (255, 235, .., 155 from the first lit
    // row); its rows then drain one after the other, last row first, each
    // starting on the tick after the one before has emptied: 53 ticks in all.
    void speedRespondFullBarDrains()
    {
        KeyEffectRig rig;
        rig.start(12, 0, true, kColour1, kBlack);
        for (int i = 0; i < 6; ++i)
            rig.press(0, 0);
        rig.ticks();
        QRgb previous[6];
        for (int row = 0; row < 6; ++row)
            previous[row] = rig.frame(row, 3).rgb();
        int startsFading[6] = {-1, -1, -1, -1, -1, -1};
        for (int tick = 2; tick <= 53; ++tick) {
            rig.ticks();
            for (int row = 0; row < 6; ++row) {
                if (startsFading[row] < 0 && rig.frame(row, 3).rgb() != previous[row])
                    startsFading[row] = tick;
                previous[row] = rig.frame(row, 3).rgb();
            }
            QCOMPARE(rig.frame(5, 3).rgb() == kBlack.rgb(), tick == 53);
        }
        const QList<int> starts(std::begin(startsFading), std::end(startsFading));
        QCOMPARE(starts, (QList<int>{2, 8, 16, 24, 33, 43})); // grid rows 0 .. 5
        for (int row = 0; row < 6; ++row)
            QCOMPARE(rig.frame(row, 3).rgb(), kBlack.rgb());
    }

    // Upwards from the top row with an odd direction; a seventh event relights
    // the six rows and adds none.
    void speedRespondOddDirectionKeepsSixRows()
    {
        KeyEffectRig rig;
        rig.start(12, 3, true, kColour1, kBlack);
        for (int i = 0; i < 7; ++i)
            rig.press(0, 0);
        rig.ticks();
        for (int row = 0; row < 5; ++row)
            QCOMPARE(rig.frame(row, 9).rgb(),
                     KeyEffectRig::mix(speedRespondColorTable[row], kBlack, 255 - 20 * row).rgb());
        QCOMPARE(rig.frame(5, 9).rgb(), KeyEffectRig::mix(speedRespondColorTable[5], kBlack, 155 - 25).rgb());
    }

    void speedRespondSingleColour()
    {
        KeyEffectRig rig;
        rig.start(12, 2, false, kColour1, kBlack);
        rig.press(0, 0);
        rig.ticks();
        QCOMPARE(rig.frame(5, 4), KeyEffectRig::shown(KeyEffectRig::mix(kColour1, kBlack, 230), 200));
        QCOMPARE(rig.alpha(4, 4), 0);
    }

    void pressesOutsideTheGridAreIgnored()
    {
        KeyEffectRig rig;
        rig.start(11, 0, false, kColour1, kBlack);
        const QPoint outside[] = {{-1, 0}, {6, 0}, {0, 22}, {0, -1}, {255, 255}, {-300, 40}};
        for (const QPoint& p : outside)
            rig.press(p.x(), p.y());
        rig.ticks();
        QVERIFY(rig.litKeys().isEmpty());

        rig.start(7, 4, true, kColour1, kBlack);
        for (const QPoint& p : outside)
            rig.press(p.x(), p.y());
        rig.ticks(200);
        QVERIFY(rig.litKeys().isEmpty());
    }

    void aPressWithTheGateClosedChangesNothing()
    {
        KeyEffectRig rig;
        rig.start(6, 0, false, kColour1, kBlack);
        rig.engine.stopAllLightThreads();
        rig.press(2, 5);
        rig.probe.setGates(true, true);
        rig.ticks();
        QVERIFY(rig.litKeys().isEmpty());
    }

    // A press reacts only where its light is seen or sent: nothing waits to
    // play out once the drawn keyboard shows again.
    void aPressReactsOnlyWhereItIsSeen_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("streamed");
        QTest::addColumn<bool>("lightsOn");
        QTest::addColumn<bool>("reacts");
        QTest::newRow("shown") << true << false << true << true;
        QTest::newRow("nobody sees it") << false << false << true << false;
        QTest::newRow("unseen but streamed") << false << true << true << true;
        QTest::newRow("lights off") << true << false << false << false;
    }

    void aPressReactsOnlyWhereItIsSeen()
    {
        QFETCH(bool, shown);
        QFETCH(bool, streamed);
        QFETCH(bool, lightsOn);
        QFETCH(bool, reacts);
        KeyEffectRig rig;
        rig.start(6, 0, false, kColour1, kBlack);
        rig.engine.setPreviewShown(shown);
        rig.engine.setSendThreadRunning(streamed);
        rig.engine.setLightsOn(lightsOn);
        rig.press(2, 5);
        rig.engine.setPreviewShown(true);
        rig.engine.setSendThreadRunning(false);
        rig.engine.setLightsOn(true);
        rig.ticks();
        QCOMPARE(rig.litKeys(), reacts ? QStringList{KeyEffectRig::key(2, 5)} : QStringList());
    }

    // Aurora, full colour, spreading: the first press is a short wave; it ends
    // while 19 longer ones run. Until then the table is full and another press
    // is dropped; afterwards a press starts a wave without cutting the newest
    // running one short.
    void waveTableHoldsTwentyWaves()
    {
        KeyEffectRig rig;
        rig.start(7, 4, true, kColour1, kBlack);
        rig.press(0, 10); // lights columns 10 to 21, freed at its 13th step
        for (int i = 0; i < 18; ++i)
            rig.press(1, 0);
        rig.press(2, 0); // the 20th wave
        rig.press(4, 0); // dropped: all 20 slots run
        bool row4Lit = false;
        for (int tick = 0; tick < 80; ++tick) { // the short wave ends after 13 steps of 5 1/3 ticks
            rig.ticks();
            row4Lit = row4Lit || rig.alpha(4, 0) > 0;
        }
        rig.press(5, 0);
        bool row2Reached21 = false;
        bool row5Lit = false;
        for (int tick = 0; tick < 200; ++tick) {
            rig.ticks();
            row2Reached21 = row2Reached21 || rig.alpha(2, 21) > 0;
            row5Lit = row5Lit || rig.alpha(5, 0) > 0;
            row4Lit = row4Lit || rig.alpha(4, 0) > 0;
        }
        QVERIFY(!row4Lit);
        QVERIFY(row5Lit);
        QVERIFY(row2Reached21);
    }
};

KB_TEST_MAIN(TestLightDealMainKeyPress)
#include "tst_lightDealMainKeyPress.moc"
