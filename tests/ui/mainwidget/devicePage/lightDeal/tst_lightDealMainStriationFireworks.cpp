// Striation and Fireworks, stepped tick by tick: both take a step every six
// ticks; a key started in a step shows from the next tick on.
#include "support/KeyEffectRig.h"
#include "support/TestMain.h"

#include <QtTest>

#include <algorithm>

using kbtest::KeyEffectRig;

namespace {

const QColor kBlack(0, 0, 0);
const QColor kColour1(40, 220, 160);
constexpr int kTicksPerStep = 6;

} // namespace

class TestLightDealMainStriationFireworks : public QObject
{
    Q_OBJECT
private:
    // Steps counted from the effect's start; each call runs to the tick after
    // step `step` and returns the keys that lit up then.
    static QStringList litAtStep(KeyEffectRig& rig, int& tick, int step)
    {
        const int stepTick = step * kTicksPerStep;
        while (tick < stepTick) {
            rig.ticks();
            ++tick;
        }
        const QStringList before = rig.litKeys();
        rig.ticks();
        ++tick;
        QStringList lit;
        for (const QString& key : rig.litKeys())
            if (!before.contains(key))
                lit << key;
        return lit;
    }

private slots:
    // Every row's light crosses the 22 columns and starts over; row i joins
    // at step 10 i (row 0 at the first step, at column 1).
    void striationFirstSteps_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("fullColour");
        QTest::newRow("right, full colour") << 0 << true;
        QTest::newRow("left, full colour") << 1 << true;
        QTest::newRow("right, single colour") << 2 << false;
        QTest::newRow("anticlockwise, single colour") << 7 << false;
    }
    void striationFirstSteps()
    {
        QFETCH(int, direction);
        QFETCH(bool, fullColour);
        KeyEffectRig rig;
        rig.start(15, direction, fullColour, kColour1, kBlack);
        int tick = 0;
        for (int step = 1; step <= 60; ++step) {
            QStringList expected;
            for (int row = 0; row < 6; ++row) {
                if (step < std::max(1, 10 * row))
                    continue;
                const int column = (step - 10 * row) % 22;
                expected << KeyEffectRig::key(row, direction % 2 == 0 ? column : 21 - column);
            }
            QCOMPARE(litAtStep(rig, tick, step), expected);
        }
    }

    void striationRestartsFromTheTop()
    {
        KeyEffectRig rig;
        rig.start(15, 0, true, kColour1, kBlack);
        rig.ticks(100);
        rig.start(15, 0, true, kColour1, kBlack);
        int tick = 0;
        QCOMPARE(litAtStep(rig, tick, 1), QStringList{KeyEffectRig::key(0, 1)});
    }

    // A burst lights its key, then ring 1, then ring 2, and is gone.
    void fireworksRings_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ring1");
        QTest::addColumn<QStringList>("ring2");
        QTest::newRow("corner (0, 0)") << 0 << 0 << QStringList{"(0,1)", "(1,0)"}
                                       << QStringList{"(0,2)", "(1,1)", "(2,0)"};
        QTest::newRow("(3, 5)") << 3 << 5 << QStringList{"(2,4)", "(2,5)", "(3,4)", "(3,6)", "(4,4)", "(4,5)"}
                                << QStringList{"(1,4)", "(1,5)", "(1,6)", "(2,3)", "(2,6)", "(3,3)",
                                               "(3,7)", "(4,3)", "(4,6)", "(5,3)", "(5,4)", "(5,5)"};
        QTest::newRow("(2, 5)") << 2 << 5 << QStringList{"(1,5)", "(1,6)", "(2,4)", "(2,6)", "(3,5)", "(3,6)"}
                                << QStringList{"(0,5)", "(0,6)", "(0,7)", "(1,4)", "(1,7)", "(2,3)",
                                               "(2,7)", "(3,4)", "(3,7)", "(4,4)", "(4,5)", "(4,6)"};
        QTest::newRow("corner (5, 21)") << 5 << 21 << QStringList{"(4,21)", "(5,20)"}
                                        << QStringList{"(3,21)", "(4,20)", "(5,19)"};
    }
    void fireworksRings()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QStringList, ring1);
        QFETCH(QStringList, ring2);
        KeyEffectRig rig;
        rig.start(16, 0, true, kColour1, kBlack);
        rig.press(row, column);
        int tick = 0;
        QCOMPARE(litAtStep(rig, tick, 1), QStringList{KeyEffectRig::key(row, column)});
        QCOMPARE(litAtStep(rig, tick, 2), ring1);
        QCOMPARE(litAtStep(rig, tick, 3), ring2);
        for (int step = 4; step <= 15; ++step)
            QVERIFY(litAtStep(rig, tick, step).isEmpty());
    }

    // Closing in from stage 11 (column 11): nine silent steps, then ring 2,
    // ring 1 and the key, one step apart.
    void fireworksClosingInWaits()
    {
        KeyEffectRig rig;
        rig.start(16, 5, true, kColour1, kBlack);
        rig.press(2, 11);
        int tick = 0;
        for (int step = 1; step <= 9; ++step)
            QVERIFY(litAtStep(rig, tick, step).isEmpty());
        QCOMPARE(tick, 55);
        QCOMPARE(litAtStep(rig, tick, 10).size(), 12);
        QCOMPARE(litAtStep(rig, tick, 11).size(), 6);
        QCOMPARE(litAtStep(rig, tick, 12), QStringList{KeyEffectRig::key(2, 11)});
        for (int step = 13; step <= 20; ++step)
            QVERIFY(litAtStep(rig, tick, step).isEmpty());
    }

    // In single colour the key starts dark, ring 1 from 80 and ring 2 from
    // 160, all rising by 7 a tick.
    void fireworksSingleColourStartLevels()
    {
        KeyEffectRig rig;
        rig.start(16, 0, false, kColour1, kBlack);
        rig.press(2, 5);
        rig.ticks(7);
        QCOMPARE(rig.frame(2, 5), KeyEffectRig::shown(KeyEffectRig::mix(kColour1, kBlack, 7), 7));
        rig.ticks(6);
        QCOMPARE(rig.frame(1, 5), KeyEffectRig::shown(KeyEffectRig::mix(kColour1, kBlack, 87), 87));
        QCOMPARE(rig.frame(2, 5), KeyEffectRig::shown(KeyEffectRig::mix(kColour1, kBlack, 49), 49));
        rig.ticks(6);
        QCOMPARE(rig.frame(0, 5), KeyEffectRig::shown(KeyEffectRig::mix(kColour1, kBlack, 167), 167));
    }
};

KB_TEST_MAIN(TestLightDealMainStriationFireworks)
#include "tst_lightDealMainStriationFireworks.moc"
