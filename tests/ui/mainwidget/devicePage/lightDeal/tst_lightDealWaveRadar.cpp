// Wave and Radar key effects, stepped tick by tick through the engine's test
// seam, for every direction and key count.
#include "support/LightEngineProbe.h"
#include "support/LightTestCells.h"
#include "support/TestMain.h"

#include "ui/mainwidget/devicePage/lightDeal/LightColorTables.h"
#include "ui/mainwidget/devicePage/lightDeal/lightColorStep.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <memory>

using kbtest::LightEngineProbe;
using kbtest::LightTestCells;

namespace {

// Drives the light engine through a probe that advances its key timer tick by tick and reads each
// key's painted colour and record. The tests cover Wave (type 2) and Radar (type 4) in
// single-colour and full-colour modes. Single-colour frames are turned back into levels by
// searching all 256 blends of red over blue, so tests compare numbers rather than colours. Each
// test slot gets a fresh engine, probe and key cells from init. apply sets the key count and then
// a configuration, which restarts the effect: the first frame shows the starting records at alpha
// 255, and frames after each tick carry alpha 180.
constexpr int kRows = 6;
constexpr int kColumns = 22;
// The ledType values passed through effectConfig to defaultColorInfoData to pick the Wave and
// Radar effects.
constexpr int kWave = 2;
constexpr int kRadar = 4;

using Levels = std::array<std::array<int, kColumns>, kRows>;
using Colours = std::array<std::array<QColor, kColumns>, kRows>;

// Single colour is tested with red over blue: every level 0 to 255 then shows
// as a colour of its own, so the frame tells the level.
const QColor kMode(255, 0, 0);
const QColor kBackground(0, 0, 255);

// Starts from the defaults for ledType and overrides the mode type (1 full colour, 0 single
// colour), both colours and the direction; any other field, such as speed, keeps its default.
colorInfoData effectConfig(int ledType, bool fullColour, int direction)
{
    colorInfoData c = defaultColorInfoData(0, ledType);
    c.ledModeType = fullColour ? 1 : 0;
    c.ledModeR = kMode.red();
    c.ledModeG = kMode.green();
    c.ledModeB = kMode.blue();
    c.ledBgR = kBackground.red();
    c.ledBgG = kBackground.green();
    c.ledBgB = kBackground.blue();
    c.ledDirection = direction;
    c.ledBrightness = 4; // no darkening
    return c;
}

// The colour a single-colour key should show at a level from 0 to 255, with each channel blended
// from kMode and kBackground by blendChannel.
QColor atLevel(int level)
{
    return QColor(blendChannel(kMode.red(), kBackground.red(), level),
                  blendChannel(kMode.green(), kBackground.green(), level),
                  blendChannel(kMode.blue(), kBackground.blue(), level));
}

// The level a frame colour shows; -1 when it shows none.
int levelOf(const QColor& frame)
{
    // The alpha is dropped because frames carry alpha 255 or 180 while atLevel builds opaque
    // colours, so a full QColor comparison would never match.
    const QColor rgb(frame.red(), frame.green(), frame.blue());
    // A linear search over all 256 levels; everyLevelShowsItsOwnColour proves each level has a
    // distinct colour, so the first match is the only one.
    for (int v = 0; v <= 255; ++v)
        if (atLevel(v) == rgb)
            return v;
    // Returned for a colour that is no red-over-blue blend, such as a full-colour or black frame;
    // range checks on it then fail.
    return -1;
}

// Strips a painted frame's alpha so it can be fed back into stepHue as the previous colour.
QColor opaque(const QColor& c)
{
    return QColor(c.red(), c.green(), c.blue());
}

QColor withAlpha(const QColor& c, int alpha)
{
    QColor out = c;
    out.setAlpha(alpha);
    return out;
}

} // namespace

// Each test builds its own engine in init, and the probe and key cells work on that engine until
// cleanup.
class TestLightDealWaveRadar : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<lightDealMain> m_engine;
    std::unique_ptr<LightEngineProbe> m_probe;
    std::unique_ptr<LightTestCells> m_cells;

    LightEngineProbe& probe() { return *m_probe; }

    // setKeyNum comes first, so the configuration that restarts the effect is laid out for that
    // key count; tests call this again to restart on the same engine.
    void apply(int keyNum, int ledType, bool fullColour, int direction)
    {
        m_engine->setKeyNum(keyNum);
        m_engine->setKeyboardLightConfig(effectConfig(ledType, fullColour, direction));
    }

    // Reads all 6 × 22 cells; a cell with no key of the layout reads 0, and a colour outside the
    // blends reads -1.
    Levels frameLevels()
    {
        Levels out{};
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                out[r][c] = levelOf(probe().keyFrame(r, c));
        return out;
    }

    // The levels a single-colour effect starts from (the first paint shows
    // the records), and which of them start falling.
    Levels startLevels(int keyNum, int ledType, int direction)
    {
        apply(keyNum, ledType, false, direction);
        return frameLevels();
    }

    // Raw frame colours with their alpha, used as the starting point for the full-colour stepping
    // checks.
    Colours frameColours()
    {
        Colours out{};
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                out[r][c] = probe().keyFrame(r, c);
        return out;
    }

    // Reads record state 2 as a key whose level starts out falling.
    bool startsFalling(int row, int column) { return probe().keyRecord(row, column).state == 2; }

private slots:
    void init()
    {
        // The engine is created without a parent, so the unique_ptr alone owns it.
        m_engine = std::make_unique<lightDealMain>(nullptr);
        m_probe = std::make_unique<LightEngineProbe>(*m_engine);
        m_cells = std::make_unique<LightTestCells>();
        m_cells->handTo(*m_engine);
        // All four limits are 4, the same value effectConfig gives the brightness.
        m_engine->setSpeedAndBrightnessMaxNum(4, 4, 4, 4);
    }
    void cleanup()
    {
        // The probe was made from the engine, so it is released before the engine.
        m_probe.reset();
        m_engine.reset();
        m_cells.reset();
    }

    // Checks that levelOf inverts atLevel for every level; every single-colour test relies on
    // this.
    void everyLevelShowsItsOwnColour()
    {
        for (int v = 0; v <= 255; ++v)
            QCOMPARE(levelOf(atLevel(v)), v);
    }

    // ---- Wave, single colour ----

    void waveStartLevels104_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("falling");
        QTest::newRow("right, left end") << 0 << 5 << 0 << 10 << true;
        QTest::newRow("right, column 9") << 0 << 2 << 9 << 216 << true;
        QTest::newRow("right, crest") << 0 << 3 << 10 << 240 << false;
        QTest::newRow("right, column 12") << 0 << 0 << 12 << 224 << false;
        QTest::newRow("left, left end") << 1 << 5 << 0 << 245 << true;
        QTest::newRow("left, crest") << 1 << 3 << 10 << 15 << false;
        // In the up direction every column of a row shares one level: 10 and 48 for rows 0 and 1,
        // then 48 apart up to 240. Down is 255 minus that; since rows are uniform, any column
        // works and the data picks a different one per row.
        const int up[kRows] = {10, 48, 96, 144, 192, 240};
        for (int r = 0; r < kRows; ++r) {
            QTest::addRow("up, row %d", r) << 2 << r << (r * 3) % kColumns << up[r] << false;
            QTest::addRow("down, row %d", r) << 3 << r << 21 - r << 255 - up[r] << false;
        }
        // Direction 9 matches no direction: every key starts at 0 and none starts falling.
        QTest::newRow("no such direction") << 9 << 4 << 4 << 0 << false;
    }
    void waveStartLevels104()
    {
        QFETCH(int, direction);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, level);
        QFETCH(bool, falling);
        apply(104, kWave, false, direction);
        // The first paint shows the starting record at full alpha 255.
        QCOMPARE(probe().keyFrame(row, column), withAlpha(atLevel(level), 255));
        QCOMPARE(startsFalling(row, column), falling);
    }

    // Moving right with 104 keys: the crest (255) reaches columns 10 and 11
    // in the 4th tick and column 12 in the 8th; a falling level turns once it
    // is below 10, so it never goes below 6.
    void waveRightCrestMovesRight()
    {
        apply(104, kWave, false, 0);
        // Columns 10 and 11 start at 240 and rise 4 per tick, giving 244, 248 and 252; the next
        // step is held at 255, and after it the level falls to 251.
        const int col10[] = {244, 248, 252, 255, 251};
        for (int t = 0; t < 5; ++t) {
            probe().keyTicks(1);
            QCOMPARE(levelOf(probe().keyFrame(2, 10)), col10[t]);
            QCOMPARE(levelOf(probe().keyFrame(2, 11)), col10[t]);
            // Frames painted after a tick carry alpha 180, not the 255 of the first paint.
            QCOMPARE(probe().keyFrame(2, 10).alpha(), 180);
        }
        // Column 12 starts at 224, and 224 + 4 × 7 = 252 after tick 7; tick 8 reaches 255 and tick
        // 9 falls to 251.
        probe().keyTicks(2); // tick 7
        QCOMPARE(levelOf(probe().keyFrame(0, 12)), 252);
        probe().keyTicks(1);
        QCOMPARE(levelOf(probe().keyFrame(0, 12)), 255);
        probe().keyTicks(1);
        QCOMPARE(levelOf(probe().keyFrame(0, 12)), 251);

        apply(104, kWave, false, 0);
        // Row 4 at column 0 starts at 10, falling: it drops to 6, which is below 10, so it turns
        // and rises to 10 and then 14.
        const int leftEnd[] = {6, 10, 14};
        for (int t = 0; t < 3; ++t) {
            probe().keyTicks(1);
            QCOMPARE(levelOf(probe().keyFrame(4, 0)), leftEnd[t]);
        }

        // The column at the top moves right as the ticks go on.
        apply(104, kWave, false, 0);
        // The rightmost column of row 0 at 255 after each tick; scanning from the right finds it,
        // and it must never lie left of the previous crest.
        int lastCrest = -1;
        QList<int> crests;
        for (int t = 1; t <= 62; ++t) { // until the right end has crested
            probe().keyTicks(1);
            const Levels levels = frameLevels();
            for (int c = kColumns - 1; c >= 0; --c) {
                if (levels[0][c] == 255) {
                    QVERIFY2(c >= lastCrest, qPrintable(QStringLiteral("tick %1").arg(t)));
                    if (c != lastCrest)
                        crests.append(c);
                    lastCrest = c;
                    break;
                }
            }
        }
        // Over 62 ticks the crest must reach at least six different columns.
        QVERIFY(crests.size() >= 6);
        // Columns 10 and 11 crest together at tick 4, and the right-to-left scan records 11.
        QCOMPARE(crests.front(), 11);

    }

    // A falling level of 10 or more loses 4, one below 10 turns: a running
    // level stays between 6 and 255 (the 87-key levels also pass through 9).
    void waveLevelsStayInRange_data()
    {
        QTest::addColumn<int>("keyNum");
        QTest::addColumn<int>("direction");
        QTest::newRow("104, right") << 104 << 0;
        QTest::newRow("87, right") << 87 << 0;
        QTest::newRow("87, gather") << 87 << 5;
        QTest::newRow("104, dispersion") << 104 << 4;
    }
    void waveLevelsStayInRange()
    {
        QFETCH(int, keyNum);
        QFETCH(int, direction);
        apply(keyNum, kWave, false, direction);
        const Levels start = frameLevels();
        for (int t = 0; t < 300; ++t) {
            probe().keyTicks(1);
            const Levels levels = frameLevels();
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kColumns; ++c)
                    QVERIFY(levels[r][c] >= std::min(6, start[r][c] + 4) && levels[r][c] <= 255);
        }
    }

    void waveUpRowsMoveTogether()
    {
        apply(104, kWave, false, 2);
        probe().keyTicks(1);
        // Each row's starting level from the up table plus one tick of 4, the same for every
        // column of the row.
        const int up[kRows] = {14, 52, 100, 148, 196, 244};
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                QCOMPARE(levelOf(probe().keyFrame(r, c)), up[r]);
        probe().keyTicks(3); // row 5: 244, 248, 252, then the top
        QCOMPARE(levelOf(probe().keyFrame(5, 7)), 255);
        probe().keyTicks(1);
        // Once at the top, the level falls by 4 on the next tick.
        QCOMPARE(levelOf(probe().keyFrame(5, 7)), 251);
        // Row 0 started at 10 and has risen for five ticks: 10 + 4 × 5 = 30.
        QCOMPARE(levelOf(probe().keyFrame(0, 7)), 30);
    }

    // The directions are built from the same levels: left and down mirror
    // right and up, gather mirrors dispersion, and up takes each row's level
    // from the straight levels two columns further along per row.
    void waveDirectionsShareTheirLevels_data()
    {
        QTest::addColumn<int>("keyNum");
        // 50 has no table of its own, so it exercises the fallback to the 104-key levels.
        for (int keyNum : {34, 61, 63, 84, 87, 104, 108, 50})
            QTest::addRow("%d keys", keyNum) << keyNum;
    }
    void waveDirectionsShareTheirLevels()
    {
        QFETCH(int, keyNum);
        const Levels right = startLevels(keyNum, kWave, 0);
        const Levels left = startLevels(keyNum, kWave, 1);
        const Levels up = startLevels(keyNum, kWave, 2);
        const Levels down = startLevels(keyNum, kWave, 3);
        const Levels dispersion = startLevels(keyNum, kWave, 4);
        // Kept aside because startsFalling reads the current records, which the gather
        // configuration below replaces.
        bool dispersionFalls[kRows][kColumns];
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                dispersionFalls[r][c] = startsFalling(r, c);
        const Levels gather = startLevels(keyNum, kWave, 5);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                QCOMPARE(left[r][c], 255 - right[r][c]);
                // Up row r takes the right-direction level at column 2r: row 3, for example, takes
                // column 6 in every column.
                QCOMPARE(up[r][c], right[r][2 * r]);
                QCOMPARE(down[r][c], 255 - up[r][c]);
                QCOMPARE(gather[r][c], 255 - dispersion[r][c]);
                // Gather mirrors the dispersion levels, yet the same keys start falling.
                QCOMPARE(startsFalling(r, c), dispersionFalls[r][c]);
            }
        }
    }

    // 34 keys and counts without tables of their own use the 104-key levels.
    void waveLevelsByKeyCount_data()
    {
        QTest::addColumn<int>("keyNum");
        QTest::addColumn<int>("sameAs");
        QTest::newRow("34") << 34 << 104;
        QTest::newRow("108") << 108 << 104;
        QTest::newRow("unknown") << 70 << 104;
        QTest::newRow("63") << 63 << 61;
    }
    void waveLevelsByKeyCount()
    {
        QFETCH(int, keyNum);
        QFETCH(int, sameAs);
        // All six directions, so the fallback covers every level table, not only the right one.
        for (int direction = 0; direction <= 5; ++direction) {
            const Levels expected = startLevels(sameAs, kWave, direction);
            QCOMPARE(startLevels(keyNum, kWave, direction), expected);
        }
    }

    void smallerKeyboardsHaveTheirOwnWaveLevels()
    {
        const Levels right104 = startLevels(104, kWave, 0);
        const Levels right87 = startLevels(87, kWave, 0);
        QCOMPARE(right87[0][18], 0); // no keys there
        // The 87-key levels differ from the 104-key ones, so 87 keys do not use the fallback.
        QVERIFY(right87 != right104);
        const Levels dispersion84 = startLevels(84, kWave, 4);
        // 84 keys have their own dispersion levels, not those of 87 or 61 keys.
        QVERIFY(dispersion84 != startLevels(87, kWave, 4));
        QVERIFY(dispersion84 != startLevels(61, kWave, 4));
    }

    // A level of 0 in a table rises from 0.
    void waveLevelZeroRises()
    {
        apply(87, kWave, false, 0);
        // For 87 keys, row 3 at column 20 starts at 0; one tick raises it to 4.
        QCOMPARE(levelOf(probe().keyFrame(3, 20)), 0);
        probe().keyTicks(1);
        QCOMPARE(levelOf(probe().keyFrame(3, 20)), 4);
    }

    void singleColourOverBlackShowsTheLevelAsAlpha()
    {
        // The same up wave as waveUpRowsMoveTogether, but over a black background instead of blue.
        colorInfoData c = effectConfig(kWave, false, 2);
        c.ledBgR = c.ledBgG = c.ledBgB = 0;
        m_engine->setKeyNum(104);
        m_engine->setKeyboardLightConfig(c);
        probe().keyTicks(1);
        // Levels 14 and 244 are row 0's 10 and row 5's 240 after one tick. With a black background
        // the red channel and the alpha change with the level, so these are not blends levelOf
        // could read, and the exact colours are compared.
        QCOMPARE(probe().keyFrame(0, 0), QColor(13, 0, 0, 14));   // level 14
        QCOMPARE(probe().keyFrame(5, 0), QColor(243, 0, 0, 200)); // level 244
    }

    // ---- Wave, full colour ----

    void fullColourWaveStartsFromItsGrid_data()
    {
        QTest::addColumn<int>("keyNum");
        QTest::addColumn<bool>("wide");
        QTest::newRow("104, wide grid") << 104 << true;
        QTest::newRow("108, wide grid") << 108 << true;
        QTest::newRow("34, wide grid") << 34 << true;
        QTest::newRow("87") << 87 << false;
        QTest::newRow("61") << 61 << false;
    }
    // Every row of the wide grid is read at its own 24-colour stride.
    void fullColourWaveStartsFromItsGrid()
    {
        QFETCH(int, keyNum);
        QFETCH(bool, wide);
        // Right and left both start from the same grid: the wide one for 104, 108 and 34 keys,
        // waveSpectrumGrid for the others.
        for (int direction : {0, 1}) {
            apply(keyNum, kWave, true, direction);
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kColumns; ++c) {
                    const QColor expected = wide ? waveSpectrumGridWide[r][c] : waveSpectrumGrid[r][c];
                    QCOMPARE(probe().keyFrame(r, c), withAlpha(expected, 255));
                }
        }
        for (int direction : {4, 5}) {
            apply(keyNum, kWave, true, direction);
            // Dispersion and gather use a per-count centre grid, with the 104-key grid for any
            // count not listed here, 34 included.
            const LightKeyGrid& centre = keyNum == 108 ? waveCentreGrid108
                                         : keyNum == 87  ? waveCentreGrid87
                                         : keyNum == 61  ? waveCentreGrid61
                                                         : waveCentreGrid104;
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kColumns; ++c)
                    QCOMPARE(probe().keyFrame(r, c), withAlpha(centre[r][c], 255));
        }
    }

    void fullColourWaveUpAndDownColourWholeRows_data()
    {
        QTest::addColumn<int>("keyNum");
        QTest::addColumn<QList<QColor>>("rows");
        QTest::newRow("104") << 104
                             << QList<QColor>{QColor(0, 63, 255),   QColor(0, 255, 255),   QColor(0, 255, 63),
                                              QColor(127, 255, 0),  QColor(255, 191, 0),   QColor(255, 0, 0)};
        QTest::newRow("84") << 84
                            << QList<QColor>{QColor(255, 0, 255), QColor(0, 0, 255),   QColor(0, 255, 255),
                                             QColor(0, 255, 0),   QColor(255, 255, 0), QColor(255, 0, 0)};
    }
    void fullColourWaveUpAndDownColourWholeRows()
    {
        QFETCH(int, keyNum);
        QFETCH(QList<QColor>, rows);
        // Up and down start every key of a row in that row's colour, one list per key count.
        for (int direction : {2, 3}) {
            apply(keyNum, kWave, true, direction);
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kColumns; ++c)
                    QCOMPARE(probe().keyFrame(r, c), withAlpha(rows.at(r), 255));
        }
    }

    // Each tick moves every colour by 9 around the ring: backward for the
    // even directions, forward for the odd ones.
    void fullColourWaveMovesByDirectionParity_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("forward");
        QTest::newRow("right") << 0 << false;
        QTest::newRow("left") << 1 << true;
        QTest::newRow("up") << 2 << false;
        QTest::newRow("down") << 3 << true;
        QTest::newRow("dispersion") << 4 << false;
        QTest::newRow("gather") << 5 << true;
        // Direction values 6 and 7 follow the same parity rule as 0 to 5.
        QTest::newRow("clockwise chosen") << 6 << false;
        QTest::newRow("anticlockwise chosen") << 7 << true;
    }
    void fullColourWaveMovesByDirectionParity()
    {
        QFETCH(int, direction);
        QFETCH(bool, forward);
        apply(104, kWave, true, direction);
        // Each expected colour starts from the first paint and is stepped from the previous
        // expectation, so an error in any tick carries through to the end.
        Colours expected = frameColours();
        for (int t = 0; t < 40; ++t) {
            probe().keyTicks(1);
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kColumns; ++c) {
                    // The alpha of 180 is stripped before stepping, and forward maps to stepHue's
                    // direction argument 1.
                    expected[r][c] = stepHue(opaque(expected[r][c]), forward ? 1 : 0, 9);
                    QCOMPARE(probe().keyFrame(r, c), withAlpha(expected[r][c], 180));
                }
        }
    }

    void fullColourWaveKeepsBlackKeysBlack()
    {
        apply(61, kWave, true, 0);
        // On the 61-key grid this cell is black and stays black through 30 ticks; only the alpha
        // changes, from 255 to 180.
        QCOMPARE(probe().keyFrame(2, 19), QColor(0, 0, 0, 255));
        probe().keyTicks(30);
        QCOMPARE(probe().keyFrame(2, 19), QColor(0, 0, 0, 180));
        QCOMPARE(probe().keyFrame(5, 21), QColor(0, 0, 0, 180));

        apply(104, kWave, true, 9); // no such direction: all black
        probe().keyTicks(3);
        QCOMPARE(probe().keyFrame(3, 3), QColor(0, 0, 0, 180));
    }

    // ---- Radar, full colour ----

    void fullColourRadarStartsFromItsGrid_data()
    {
        QTest::addColumn<int>("keyNum");
        for (int keyNum : {34, 61, 63, 84, 87, 104, 108, 50})
            QTest::addRow("%d keys", keyNum) << keyNum;
    }
    void fullColourRadarStartsFromItsGrid()
    {
        QFETCH(int, keyNum);
        // 104, 108 and 50 keys share radarGrid104; 34, 61 and 63, 84 and 87 keys each have a grid
        // of their own.
        const LightKeyGrid* grid = &radarGrid104;
        if (keyNum == 34)
            grid = &radarGrid34;
        else if (keyNum == 61 || keyNum == 63)
            grid = &radarGrid61;
        else if (keyNum == 84)
            grid = &radarGrid84;
        else if (keyNum == 87)
            grid = &radarGrid87;
        apply(keyNum, kRadar, true, 0);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                QCOMPARE(probe().keyFrame(r, c), withAlpha((*grid)[r][c], 255));
    }

    // Clockwise moves the colours backward around the ring by 12 per tick,
    // anticlockwise forward; another direction value freezes them.
    void fullColourRadarDirections_data()
    {
        QTest::addColumn<int>("direction");
        QTest::newRow("clockwise") << 0;
        QTest::newRow("anticlockwise") << 1;
        QTest::newRow("clockwise chosen") << 6;
        QTest::newRow("frozen") << 2;
    }
    void fullColourRadarDirections()
    {
        QFETCH(int, direction);
        apply(104, kRadar, true, direction);
        // Direction 6 is turned into 0 before it is handed to stepHueByDirection. Direction 2 is
        // passed as it is, and the check below confirms that its expected colours stay on the
        // starting grid.
        const int folded = direction == 6 ? 0 : direction;
        Colours expected = frameColours();
        for (int t = 0; t < 30; ++t) {
            probe().keyTicks(1);
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kColumns; ++c) {
                    expected[r][c] = stepHueByDirection(opaque(expected[r][c]), folded, 12);
                    QCOMPARE(probe().keyFrame(r, c), withAlpha(expected[r][c], 180));
                }
        }
        // After 30 ticks a frozen sweep still shows its starting grid, while a moving one does
        // not.
        if (direction == 2)
            QCOMPARE(probe().keyFrame(5, 10), withAlpha(radarGrid104[5][10], 180));
        else
            QVERIFY(probe().keyFrame(5, 10) != withAlpha(radarGrid104[5][10], 180));
    }

    // One tick each way brings a colour away from the ring's corners back.
    void fullColourRadarDirectionsAreOpposite()
    {
        apply(104, kRadar, true, 0);
        const Colours start = frameColours();
        probe().keyTicks(1);
        const Colours clockwise = frameColours();
        // updateKeyboardLightConfig, unlike apply, carries on from the current colours, so one
        // tick the other way returns to the start.
        m_engine->updateKeyboardLightConfig(effectConfig(kRadar, true, 1));
        probe().keyTicks(1);
        // Row 2, column 3 is (101, 255, 0): far from a corner.
        QVERIFY(clockwise[2][3] != withAlpha(start[2][3], 180));
        QCOMPARE(probe().keyFrame(2, 3), withAlpha(start[2][3], 180));
        // Clockwise raises this red channel by 12 in one tick: 101 becomes 113.
        QCOMPARE(clockwise[2][3].red(), start[2][3].red() + 12);
    }

    // ---- Radar, single colour ----

    // Straight below the sweep's centre the level starts at 2 (falling, so it
    // turns at once), straight above at 254 (rising, so it turns at the top).
    void singleColourRadarTurnsBelowAndAbove_data()
    {
        QTest::addColumn<int>("keyNum");
        QTest::addColumn<int>("centreColumn");
        QTest::newRow("104") << 104 << 10;
        QTest::newRow("34") << 34 << 3;
    }
    void singleColourRadarTurnsBelowAndAbove()
    {
        QFETCH(int, keyNum);
        QFETCH(int, centreColumn);
        apply(keyNum, kRadar, false, 0);
        // Below the centre, 2 is falling and under 10, so it turns and rises to 6 and then 10.
        // Above it, 254 is held to 255 and then falls to 251.
        QCOMPARE(levelOf(probe().keyFrame(5, centreColumn)), 2);
        QCOMPARE(levelOf(probe().keyFrame(0, centreColumn)), 254);
        probe().keyTicks(1);
        QCOMPARE(levelOf(probe().keyFrame(5, centreColumn)), 6);
        QCOMPARE(levelOf(probe().keyFrame(0, centreColumn)), 255);
        probe().keyTicks(1);
        QCOMPARE(levelOf(probe().keyFrame(5, centreColumn)), 10);
        QCOMPARE(levelOf(probe().keyFrame(0, centreColumn)), 251);

        // Anticlockwise mirrors the levels: 255 - 2 = 253 below the centre and 255 - 254 = 1
        // above.
        apply(keyNum, kRadar, false, 1);
        QCOMPARE(levelOf(probe().keyFrame(5, centreColumn)), 253);
        QCOMPARE(levelOf(probe().keyFrame(0, centreColumn)), 1);
    }

    // The left half starts falling, the right half rising; in the centre
    // column only the rows below the sweep's centre count as left.
    void singleColourRadarLeftHalfFalls()
    {
        apply(104, kRadar, false, 0);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                // For 104 keys the centre is column 10, and rows 3 to 5 lie below the sweep's
                // centre.
                const bool left = c < 10 || (c == 10 && r >= 3);
                QCOMPARE(startsFalling(r, c), left);
            }
        apply(34, kRadar, false, 1);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                // For 34 keys anticlockwise, columns 15 to 21 also fall; by the shift of 7 checked
                // below, they read the 104-key columns 0 to 6.
                const bool left = c <= 2 || c >= 15 || (c == 3 && r >= 3);
                QCOMPARE(startsFalling(r, c), left);
            }
    }

    void singleColourRadarOtherDirectionStartsDark()
    {
        // Direction 3 is neither sweep: every key starts at 0 and rises 4 on the first tick.
        apply(104, kRadar, false, 3);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                QCOMPARE(levelOf(probe().keyFrame(r, c)), 0);
        probe().keyTicks(1);
        QCOMPARE(levelOf(probe().keyFrame(2, 2)), 4);
    }

    // The smaller layouts sit further left in the grid: their levels are the
    // 104-key levels moved, and the 61/63-key board, without a function row,
    // repeats the top row.
    void singleColourRadarLevelsOfSmallerKeyboards()
    {
        const Levels base = startLevels(104, kRadar, 0);
        const Levels pad = startLevels(34, kRadar, 0);
        const Levels tkl = startLevels(87, kRadar, 0);
        const Levels compact = startLevels(84, kRadar, 0);
        const Levels sixty = startLevels(61, kRadar, 0);
        QCOMPARE(startLevels(63, kRadar, 0), sixty);
        QCOMPARE(startLevels(108, kRadar, 0), base);
        QCOMPARE(startLevels(50, kRadar, 0), base);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                // The 34-key levels are the 104-key ones moved 7 columns left, wrapping round:
                // column 15 reads column 0.
                QCOMPARE(pad[r][c], base[r][(c + 7) % kColumns]);
                // 87 keys move 2 columns and 84 keys 3, and the columns past the layout stay at 0.
                QCOMPARE(tkl[r][c], c <= 17 ? base[r][c + 2] : 0);
                QCOMPARE(compact[r][c], c <= 16 ? base[r][c + 3] : 0);
                // Row r of the 61-key levels reads 104-key row r - 1, so row 0 repeats that
                // table's top row.
                QCOMPARE(sixty[r][c], c <= 16 ? base[std::max(r - 1, 0)][c + 3] : 0);
            }
        }
        apply(87, kRadar, false, 0);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                QCOMPARE(startsFalling(r, c), c <= 8);
        apply(61, kRadar, false, 0);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                QCOMPARE(startsFalling(r, c), c <= 7);
    }

    // A new configuration starts the pattern afresh.
    void newConfigurationRestartsThePattern()
    {
        apply(104, kWave, false, 0);
        const Levels start = frameLevels();
        // 17 ticks is enough for the pattern to have moved away from its start.
        probe().keyTicks(17);
        QVERIFY(frameLevels() != start);
        apply(104, kWave, false, 0);
        QCOMPARE(frameLevels(), start);
    }
};

KB_TEST_MAIN(TestLightDealWaveRadar)
#include "tst_lightDealWaveRadar.moc"
