/*
 * Tests the colour-stepping helpers used by key lighting. These are saturating byte add and
 * subtract, a one-step intensity ramp that reports when it meets a bound, a hue walk around the
 * six-corner RGB ring with a direction wrapper, and a two-colour channel blend. The two anonymous
 * helpers classify a colour as on the ring and count changed channels, so the hue tests can check
 * the shape of every step and not just the endpoints. No slot keeps state for another.
 */
#include "support/TestMain.h"

#include "ui/mainwidget/devicePage/lightDeal/lightColorStep.h"

#include <QColor>
#include <QtTest>

namespace {

// True when at least one channel is 255 and at least one is 0, which is what the tests count as a
// point on the hue ring. For example, (255, 100, 0) is on it, while (255, 10, 20) and (100, 100,
// 100) are not.
bool onRing(const QColor& c)
{
    const int ch[3] = {c.red(), c.green(), c.blue()};
    bool has255 = false;
    bool has0 = false;
    for (int v : ch) {
        has255 = has255 || v == 255;
        has0 = has0 || v == 0;
    }
    return has255 && has0;
}

// Counts the RGB channels that differ, from 0 to 3, ignoring alpha; a single ring step must move
// exactly one.
int changedChannels(const QColor& a, const QColor& b)
{
    return int(a.red() != b.red()) + int(a.green() != b.green()) + int(a.blue() != b.blue());
}

} // namespace

class TestLightColorStep : public QObject
{
    Q_OBJECT
private slots:
    // Results saturate at 0 and 255 instead of wrapping: 3 − 10 gives 0 and 250 + 6 gives 255.
    void clampedArithmetic()
    {
        QCOMPARE(clampedSub(10, 3), 7);
        QCOMPARE(clampedSub(3, 10), 0);
        QCOMPARE(clampedSub(5, 5), 0);
        QCOMPARE(clampedAdd(250, 5), 255);
        QCOMPARE(clampedAdd(250, 6), 255);
        QCOMPARE(clampedAdd(10, 20), 30);
    }

    void stepIntensity_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("fade");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("result");
        // Fade 1 rises, fade 2 falls, and any other fade leaves the value alone. The result equals
        // the fade only when the step would go past the bound or starts on it. Landing exactly on
        // the bound (250 + 5, or 5 − 5) still returns 0.
        QTest::newRow("rise") << 100 << 5 << 1 << 105 << 0;
        QTest::newRow("rise lands on 255") << 250 << 5 << 1 << 255 << 0;
        QTest::newRow("rise passes 255") << 251 << 5 << 1 << 255 << 1;
        QTest::newRow("rise at 255") << 255 << 5 << 1 << 255 << 1;
        QTest::newRow("fall") << 100 << 5 << 2 << 95 << 0;
        QTest::newRow("fall lands on 0") << 5 << 5 << 2 << 0 << 0;
        QTest::newRow("fall passes 0") << 4 << 5 << 2 << 0 << 2;
        QTest::newRow("fall at 0") << 0 << 5 << 2 << 0 << 2;
        QTest::newRow("no fade") << 100 << 5 << 0 << 100 << 0;
        QTest::newRow("unknown fade") << 100 << 5 << 3 << 100 << 0;
    }
    void stepIntensity()
    {
        QFETCH(int, value);
        QFETCH(int, step);
        QFETCH(int, fade);
        QFETCH(int, after);
        QFETCH(int, result);
        int v = value;
        // stepIntensity writes the new value through the pointer and returns the bound flag, so
        // both are checked.
        QCOMPARE(int(::stepIntensity(&v, uchar(step), uchar(fade))), result);
        QCOMPARE(v, after);
    }

    // Forward goes red, yellow, green, cyan, blue, magenta and back to red;
    // backward retraces every step exactly.
    void forwardWalksTheRingAndBackwardRetracesIt()
    {
        const QList<QColor> corners = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 255, 0),
                                       QColor(0, 255, 255), QColor(0, 0, 255), QColor(255, 0, 255)};
        QColor c(255, 0, 0);
        int cornerIndex = 0;
        // 30 steps of 51 cover six edges of 255 / 51 = 5 steps each. So every fifth step must land
        // on the next corner, and the 30th must land back on red.
        for (int i = 1; i <= 30; ++i) {
            const QColor next = stepHue(c, true, 51);
            QVERIFY2(onRing(next), qPrintable(next.name()));
            QCOMPARE(changedChannels(c, next), 1);
            // Stepping backward from the new colour must give the old one exactly.
            QCOMPARE(stepHue(next, false, 51), c);
            c = next;
            if (i % 5 == 0) {
                cornerIndex = (cornerIndex + 1) % corners.size();
                QCOMPARE(c, corners.at(cornerIndex));
            }
        }
        QCOMPARE(c, QColor(255, 0, 0));
    }

    void stepsThatOvershootStopAtTheCorner()
    {
        QColor c(255, 0, 0);
        // From red, green goes 0 → 100 → 200. The next step would reach 300, so it is cut to the
        // yellow corner, and the step after that starts the next edge by lowering red from 255 to
        // 155.
        c = stepHue(c, true, 100);
        QCOMPARE(c, QColor(255, 100, 0));
        c = stepHue(c, true, 100);
        c = stepHue(c, true, 100);
        QCOMPARE(c, QColor(255, 255, 0));
        QCOMPARE(stepHue(c, true, 100), QColor(155, 255, 0));
    }

    void onlyTheLowestBitOfForwardCounts()
    {
        const QColor red(255, 0, 0);
        // Only the lowest bit of forward counts: 2 acts as backward and 3 as forward. Backward
        // from red raises blue.
        QCOMPARE(stepHue(red, 2, 10), stepHue(red, 0, 10));
        QCOMPARE(stepHue(red, 3, 10), stepHue(red, 1, 10));
        QCOMPARE(stepHue(red, 0, 10), QColor(255, 0, 10));
    }

    void coloursOffTheRingStayAsTheyAre()
    {
        // Grey, white, black and a colour with no 0 channel are off the ring and come back
        // unchanged in both directions.
        for (const QColor& c : {QColor(100, 100, 100), QColor(255, 255, 255), QColor(0, 0, 0), QColor(255, 10, 20)}) {
            QCOMPARE(stepHue(c, true, 10), c);
            QCOMPARE(stepHue(c, false, 10), c);
        }
    }

    void alphaIsKept()
    {
        QCOMPARE(stepHue(QColor(255, 0, 0, 180), true, 10).alpha(), 180);
    }

    void stepByDirection()
    {
        const QColor red(255, 0, 0);
        // Direction 0 is backward and 1 is forward; 2 and −1 leave the colour unchanged.
        QCOMPARE(stepHueByDirection(red, 0, 10), stepHue(red, false, 10));
        QCOMPARE(stepHueByDirection(red, 1, 10), stepHue(red, true, 10));
        QCOMPARE(stepHueByDirection(red, 2, 10), red);
        QCOMPARE(stepHueByDirection(red, -1, 10), red);
    }

    void blendDividesBy256()
    {
        // Every case fits (a × level + b × (255 − level)) / 256. For example, 255 × 255 / 256 =
        // 254, so neither full level reaches 255.
        QCOMPARE(blendChannel(255, 0, 255), 254);
        QCOMPARE(blendChannel(0, 255, 0), 254);
        QCOMPARE(blendChannel(200, 100, 128), (200 * 128 + 100 * 127) / 256);
    }
};

KB_TEST_MAIN(TestLightColorStep)
#include "tst_lightColorStep.moc"
