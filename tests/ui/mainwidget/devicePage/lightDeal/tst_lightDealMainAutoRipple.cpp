// Auto Ripple, stepped tick by tick: a step every four ticks; the first step
// after a start draws an origin, the following ones light diamond rings
// around it, and a key lit in a step shows from the next tick on.
#include "support/KeyEffectRig.h"
#include "support/TestMain.h"

#include "ui/mainwidget/devicePage/lightDeal/LightColorTables.h"

#include <QtTest>

#include <cstdlib>

using kbtest::KeyEffectRig;

namespace {

const QColor kBlack(0, 0, 0);
const QColor kColour1(30, 160, 250);

QStringList keysWithin(const KeyEffectRig& rig, int row, int column, int nearest, int farthest)
{
    return rig.keysWhere([=](int r, int c) {
        const int d = std::abs(r - row) + std::abs(c - column);
        return d >= nearest && d <= farthest;
    });
}

struct Origin
{
    int tick;
    QStringList lit;
    QColor colour;
};

// Runs the effect and notes every moment at which a new wave shows after a
// dark frame: the tick, the lit keys and the colour of the first of them.
QList<Origin> originsUntil(KeyEffectRig& rig, int lastTick, int firstTick = 1)
{
    QList<Origin> origins;
    bool dark = rig.litKeys().isEmpty();
    for (int tick = firstTick; tick <= lastTick; ++tick) {
        rig.ticks();
        const QStringList lit = rig.litKeys();
        if (dark && !lit.isEmpty()) {
            const QStringList cell = lit.first().mid(1, lit.first().size() - 2).split(',');
            origins.append({tick, lit, rig.frame(cell.at(0).toInt(), cell.at(1).toInt())});
        }
        dark = lit.isEmpty();
    }
    return origins;
}

} // namespace

class TestLightDealMainAutoRipple : public QObject
{
    Q_OBJECT
private slots:
    // The first origin is (0, 6); its ring grows one key further every step,
    // as a diamond: nothing off the diamond lights, even on rows the ring
    // does not reach.
    void firstOriginGrowsAsADiamond_data()
    {
        QTest::addColumn<bool>("fullColour");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("full colour") << true << twinkleColorTable[6];
        QTest::newRow("single colour") << false << kColour1;
    }
    void firstOriginGrowsAsADiamond()
    {
        QFETCH(bool, fullColour);
        QFETCH(QColor, colour);
        KeyEffectRig rig;
        rig.start(14, 0, fullColour, kColour1, kBlack);
        rig.ticks(8); // step 1 draws the origin, step 2 lights it
        QVERIFY(rig.litKeys().isEmpty());
        rig.ticks();
        QCOMPARE(rig.litKeys(), QStringList{KeyEffectRig::key(0, 6)});
        QCOMPARE(rig.frame(0, 6), KeyEffectRig::shown(KeyEffectRig::mix(colour, kBlack, 255), 200));
        for (int radius = 1; radius <= 8; ++radius) {
            rig.ticks(4);
            QCOMPARE(rig.litKeys(), keysWithin(rig, 0, 6, 0, radius));
            // The five front rings hold at full level.
            for (int c = 6; c <= std::min(6 + radius, 21); ++c)
                if (radius - (c - 6) <= 4)
                    QCOMPARE(rig.frame(0, c).rgb(), KeyEffectRig::mix(colour, kBlack, 255).rgb());
        }
    }

    // Origins follow the draws: (0, 6), then (0, 16) with a colour draw of 7
    // (shown as entry 6), then a draw of 15 is passed over and (5, 11) comes.
    // A spreading wave is freed at the first step in which none of its ten
    // rings has a key on the grid; the next step draws, the one after lights.
    void originsFollowTheDraws()
    {
        KeyEffectRig rig;
        rig.start(14, 4, true, kColour1, kBlack);
        const QList<Origin> origins = originsUntil(rig, 280);
        QCOMPARE(origins.size(), 3);
        const QColor magenta = KeyEffectRig::shown(KeyEffectRig::mix(twinkleColorTable[6], kBlack, 255), 200);

        // (0, 6): lit at step 2; its farthest key (5, 21) lies 20 away, so the
        // step at radius 30 finds nothing and frees the wave (step 32).
        QCOMPARE(origins.at(0).tick, 2 * 4 + 1);
        QCOMPARE(origins.at(0).lit, QStringList{KeyEffectRig::key(0, 6)});
        QCOMPARE(origins.at(0).colour, magenta);

        QCOMPARE(origins.at(1).tick, 34 * 4 + 1);
        QCOMPARE(origins.at(1).lit, QStringList{KeyEffectRig::key(0, 16)});
        QCOMPARE(origins.at(1).colour, magenta);

        // (0, 16) reaches (5, 0) at 21: freed at radius 31, step 34 + 31.
        QCOMPARE(origins.at(2).tick, 67 * 4 + 1);
        QCOMPARE(origins.at(2).lit, QStringList{KeyEffectRig::key(5, 11)});
        QCOMPARE(origins.at(2).colour, magenta);
    }

    // A second start draws the same numbers again but carries on where the
    // sequence stood.
    void aSecondStartContinuesTheSequence()
    {
        KeyEffectRig rig;
        rig.start(14, 0, true, kColour1, kBlack);
        rig.ticks(9);
        QCOMPARE(rig.litKeys(), QStringList{KeyEffectRig::key(0, 6)});
        rig.start(14, 0, true, kColour1, kBlack);
        const QList<Origin> origins = originsUntil(rig, 40);
        QVERIFY(!origins.isEmpty());
        QCOMPARE(origins.first().lit, QStringList{KeyEffectRig::key(0, 16)});
    }

    void theProcessWideGeneratorIsLeftAlone()
    {
        std::srand(4242);
        const int first = std::rand();
        const int second = std::rand();
        std::srand(4242);
        KeyEffectRig rig;
        rig.start(14, 0, true, kColour1, kBlack);
        rig.ticks(20);
        rig.start(14, 0, false, kColour1, kBlack);
        QCOMPARE(std::rand(), first);
        QCOMPARE(std::rand(), second);
    }

    // Closing in: the first lighting step lights the ten rings at distances
    // 15 down to 6 from (0, 6); the last one lights the origin, which then
    // stays lit at full level until the next wave reaches it.
    void closingInEndsHeldAtTheOrigin()
    {
        KeyEffectRig rig;
        rig.start(14, 1, true, kColour1, kBlack);
        rig.ticks(9);
        QCOMPARE(rig.litKeys(), keysWithin(rig, 0, 6, 6, 15));
        rig.ticks(60); // the step at radius 0 (step 17) lit the origin
        // Held until the next wave (drawn at step 18, lit from step 19)
        // reaches it.
        const QColor held = KeyEffectRig::shown(KeyEffectRig::mix(twinkleColorTable[6], kBlack, 255), 200);
        for (int tick = 69; tick <= 76; ++tick) {
            QCOMPARE(rig.frame(0, 6), held);
            rig.ticks();
        }
        QVERIFY(rig.frame(0, 6) != held);
    }
};

KB_TEST_MAIN(TestLightDealMainAutoRipple)
#include "tst_lightDealMainAutoRipple.moc"
