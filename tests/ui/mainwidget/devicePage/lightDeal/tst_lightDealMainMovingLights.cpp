// Snack, Aurora and Ripple: light that moves across the key grid, stepped
// tick by tick through the engine's test seam.
#include "support/KeyEffectRig.h"
#include "support/TestMain.h"

#include "ui/mainwidget/devicePage/lightDeal/LightColorTables.h"

#include <QtTest>

#include <algorithm>

using kbtest::KeyEffectRig;

namespace {

const QColor kBlack(0, 0, 0);
const QColor kGrey(200, 200, 200);

struct Cell
{
    int row;
    int column;
    bool operator==(const Cell& o) const { return row == o.row && column == o.column; }
};

// A snake path: along rows firstRow..5 over columns 0..lastColumn, the first
// row rightwards, each next row back the other way.
QList<Cell> serpentine(int firstRow, int lastColumn)
{
    QList<Cell> path;
    for (int row = firstRow; row < 6; ++row)
        for (int i = 0; i <= lastColumn; ++i)
            path.append({row, (row - firstRow) % 2 == 0 ? i : lastColumn - i});
    return path;
}

bool laterInRowMajorOrder(const Cell& a, const Cell& b)
{
    return a.row * 22 + a.column > b.row * 22 + b.column;
}

// The brightest key of the frame (single colour snake on black: the head).
Cell brightestKey(const KeyEffectRig& rig)
{
    Cell best{-1, -1};
    int level = -1;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 22; ++c) {
            if (rig.frame(r, c).red() > level) {
                level = rig.frame(r, c).red();
                best = {r, c};
            }
        }
    }
    return best;
}

// Tick at which each key of a row first showed, -1 for never.
struct FirstLit
{
    int tick[6][22];
    FirstLit() { std::fill(&tick[0][0], &tick[0][0] + 6 * 22, -1); }
    void record(const KeyEffectRig& rig, int now)
    {
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 22; ++c)
                if (tick[r][c] < 0 && rig.alpha(r, c) > 0)
                    tick[r][c] = now;
    }
};

} // namespace

class TestLightDealMainMovingLights : public QObject
{
    Q_OBJECT
private slots:
    // The head (brightest key) follows the path of the key count, moves every
    // 5 ticks, or 4 when it moves on to a later key in row-major order, and
    // wraps to the start after the last entry of its own path.
    void snakeFollowsItsPath_data()
    {
        QTest::addColumn<int>("keyNum");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("lastColumn");
        QTest::newRow("61 keys") << 61 << 0 << 1 << 14;
        QTest::newRow("61 keys backwards") << 61 << 1 << 1 << 14;
        QTest::newRow("63 keys") << 63 << 0 << 1 << 14;
        QTest::newRow("84 keys") << 84 << 0 << 0 << 15;
        QTest::newRow("87 keys") << 87 << 6 << 0 << 17;
        QTest::newRow("104 keys backwards") << 104 << 7 << 0 << 21;
        QTest::newRow("34 keys") << 34 << 0 << 0 << 21;
    }
    void snakeFollowsItsPath()
    {
        QFETCH(int, keyNum);
        QFETCH(int, direction);
        QFETCH(int, firstRow);
        QFETCH(int, lastColumn);
        QList<Cell> path = serpentine(firstRow, lastColumn);
        if (direction % 2 == 1)
            std::reverse(path.begin(), path.end());

        KeyEffectRig rig(keyNum);
        rig.start(5, direction, false, kGrey, kBlack);
        rig.ticks();
        QVERIFY(brightestKey(rig) == path.first());

        // Two laps and a bit: the wrap must come back to the first entry. On
        // the tick of a move the new head may not be shown yet (an earlier
        // key has been drawn already), so each move is checked a tick later.
        int tick = 1;
        int due = 5;
        Cell head = path.first();
        for (int move = 1; move <= 2 * path.size() + 3; ++move) {
            const Cell next = path.at(move % path.size());
            while (tick < due) {
                ++tick;
                rig.ticks();
                if (tick < due)
                    QVERIFY2(brightestKey(rig) == head, qPrintable(QStringLiteral("tick %1").arg(tick)));
            }
            ++tick;
            rig.ticks();
            const Cell now = brightestKey(rig);
            QVERIFY2(now == next, qPrintable(QStringLiteral("move %1 at tick %2: (%3,%4), expected (%5,%6)")
                                                 .arg(move)
                                                 .arg(tick)
                                                 .arg(now.row)
                                                 .arg(now.column)
                                                 .arg(next.row)
                                                 .arg(next.column)));
            due += laterInRowMajorOrder(next, head) ? 4 : 5;
            head = next;
        }
    }

    // In full colour the key the head leaves walks the reaction colours and
    // rests 41 ticks later.
    void snakeTailWalksTheColours()
    {
        KeyEffectRig rig;
        rig.start(5, 0, true, kGrey, kBlack);
        rig.ticks(5); // the head leaves (0, 0) at its peak
        QCOMPARE(rig.frame(0, 0), KeyEffectRig::shown(KeyEffectRig::mix(kBlack, reactiveColorTable[8], 0), 180));
        rig.ticks();
        QCOMPARE(rig.frame(0, 0), KeyEffectRig::shown(KeyEffectRig::mix(kBlack, reactiveColorTable[8], 0), 180));
        rig.ticks(5); // peak of entry 7
        QCOMPARE(rig.frame(0, 0).rgb(), KeyEffectRig::mix(reactiveColorTable[7], kBlack, 255).rgb());
        for (int tick = 12; tick < 46; ++tick) {
            rig.ticks();
            QVERIFY2(rig.alpha(0, 0) > 0, qPrintable(QString::number(tick)));
        }
        rig.ticks();
        QCOMPARE(rig.alpha(0, 0), 0);
    }

    void auroraRunsAlongThePressedRow_data()
    {
        QTest::addColumn<bool>("fullColour");
        QTest::addColumn<int>("minGap");
        QTest::addColumn<int>("maxGap");
        QTest::addColumn<int>("span");
        QTest::newRow("full colour") << true << 5 << 6 << 112;   // 32 row steps per column
        QTest::newRow("single colour") << false << 6 << 7 << 140; // 40 row steps per column
    }
    void auroraRunsAlongThePressedRow()
    {
        QFETCH(bool, fullColour);
        QFETCH(int, minGap);
        QFETCH(int, maxGap);
        QFETCH(int, span);
        KeyEffectRig rig;
        rig.start(7, 4, fullColour, kGrey, kBlack);
        rig.press(3, 0);
        FirstLit first;
        for (int tick = 1; tick <= 200; ++tick) {
            rig.ticks();
            first.record(rig, tick);
        }
        for (int c = 1; c < 22; ++c) {
            const int gap = first.tick[3][c] - first.tick[3][c - 1];
            QVERIFY2(first.tick[3][c - 1] > 0 && gap >= minGap && gap <= maxGap,
                     qPrintable(QStringLiteral("column %1: gap %2").arg(c).arg(gap)));
        }
        QVERIFY(std::abs(first.tick[3][21] - first.tick[3][0] - span) <= 1);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 22; ++c)
                QVERIFY(r == 3 || first.tick[r][c] < 0);
    }

    // Closing in from column 10: the far end first, then pairs towards the
    // pressed key, which lights last; then the wave is gone.
    void auroraClosesInOnThePressedKey()
    {
        KeyEffectRig rig;
        rig.start(7, 5, true, kGrey, kBlack);
        rig.press(1, 10);
        FirstLit first;
        for (int tick = 1; tick <= 100; ++tick) {
            rig.ticks();
            first.record(rig, tick);
        }
        const int* t = first.tick[1];
        QVERIFY(t[21] > 0);
        QVERIFY(t[0] > t[21]);
        for (int d = 1; d <= 10; ++d) {
            QCOMPARE(t[d - 1], t[21 - d]); // a pair lights together
            QVERIFY(t[d] > t[d - 1] || d == 10);
        }
        QVERIFY(t[10] > t[9]);
        rig.ticks(120);
        QVERIFY(rig.litKeys().isEmpty());
    }

    // Each wave step lights a whole column in all six rows, one column further
    // from the pressed one; in full colour the front colour repeats every nine
    // columns.
    void rippleFront_data()
    {
        QTest::addColumn<bool>("fullColour");
        QTest::addColumn<int>("period");
        QTest::newRow("full colour") << true << 6;
        QTest::newRow("single colour") << false << 5;
    }
    void rippleFront()
    {
        QFETCH(bool, fullColour);
        QFETCH(int, period);
        KeyEffectRig rig;
        rig.start(8, 4, fullColour, kGrey, kBlack);
        rig.press(2, 0);
        FirstLit first;
        QList<QColor> colourNineTicksOn[22];
        for (int tick = 1; tick <= 22 * period + 20; ++tick) {
            rig.ticks();
            first.record(rig, tick);
            for (int c = 0; c < 22; ++c)
                if (first.tick[2][c] > 0 && tick == first.tick[2][c] + 9)
                    for (int r = 0; r < 6; ++r)
                        colourNineTicksOn[c].append(rig.frame(r, c));
        }
        for (int c = 0; c < 22; ++c) {
            QCOMPARE(first.tick[0][c], period * (c + 1) + 1);
            for (int r = 1; r < 6; ++r)
                QCOMPARE(first.tick[r][c], first.tick[0][c]);
            QCOMPARE(colourNineTicksOn[c].size(), 6);
            const QColor expected = fullColour
                                        ? KeyEffectRig::shown(
                                              KeyEffectRig::mix(reactiveColorTable[9 - c % 9], kBlack, 10 * 8), 80)
                                        : KeyEffectRig::shown(KeyEffectRig::mix(kGrey, kBlack, 255 - 10 * 12), 135);
            for (const QColor& colour : colourNineTicksOn[c])
                QCOMPARE(colour, expected);
        }
    }

    void rippleClosingInEndsAtThePressedColumn()
    {
        KeyEffectRig rig;
        rig.start(8, 1, false, kGrey, kBlack);
        rig.press(4, 3);
        FirstLit first;
        for (int tick = 1; tick <= 150; ++tick) {
            rig.ticks();
            first.record(rig, tick);
        }
        // From distance 18 (column 21) inwards; the left half of the pair
        // joins at distance 3.
        for (int d = 18; d >= 1; --d) {
            const int right = 3 + d;
            QVERIFY(first.tick[4][right] > 0);
            if (d < 18)
                QCOMPARE(first.tick[4][right] - first.tick[4][right + 1], 5);
            if (d <= 3)
                QCOMPARE(first.tick[4][3 - d], first.tick[4][right]);
        }
        QCOMPARE(first.tick[4][3] - first.tick[4][4], 5);
        rig.ticks(60);
        QVERIFY(rig.litKeys().isEmpty());
    }
};

KB_TEST_MAIN(TestLightDealMainMovingLights)
#include "tst_lightDealMainMovingLights.moc"
