/*
 * Checks the fixed colour tables used by the lighting effects. Palettes must be fully opaque, and
 * the two mirror tables must read the same from either end. The six-row key grids may hold only
 * black or colours with one channel at 255 and one at 0. The smaller radar grids must be the
 * 104-key grid shifted, and each lookup by key count must return one specific table object.
 * isBlack and onRing sort single colours, and verifyOpaqueRingOrBlack applies both tests to every
 * cell of a grid.
 */
#include "support/TestMain.h"

#include "ui/mainwidget/devicePage/lightDeal/LightColorTables.h"

#include <QColor>
#include <QtTest>

namespace {

bool isBlack(const QColor& c)
{
    // Alpha is ignored here, so a transparent black also counts as black.
    return c.red() == 0 && c.green() == 0 && c.blue() == 0;
}

// One channel at 255 and one at 0: a colour of the full-colour ring.
bool onRing(const QColor& c)
{
    const int ch[3] = {c.red(), c.green(), c.blue()};
    // For example, (255, 128, 0) is on the ring. (255, 255, 255) is not, because no channel is 0,
    // and (128, 0, 0) is not, because no channel is 255.
    return (ch[0] == 255 || ch[1] == 255 || ch[2] == 255) && (ch[0] == 0 || ch[1] == 0 || ch[2] == 0);
}

// Grid can be any type that indexes as [row][column] and yields a QColor. The column count is
// passed in because the grids are 22 or 24 columns wide.
template <typename Grid>
void verifyOpaqueRingOrBlack(const Grid& grid, int columns, const char* name)
{
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < columns; ++c) {
            QVERIFY2(grid[r][c].alpha() == 255, name);
            // On failure the message names the grid, the row, the column and the colour.
            QVERIFY2(isBlack(grid[r][c]) || onRing(grid[r][c]), qPrintable(QString("%1 [%2][%3] %4").arg(name).arg(r).arg(c).arg(grid[r][c].name())));
        }
}

} // namespace

class TestLightColorTables : public QObject
{
    Q_OBJECT
private slots:
    void palettesAreOpaque()
    {
        // Each entry pairs a table with the number of entries the test expects it to have, and
        // only those entries are checked.
        const QList<QPair<const QColor*, int>> palettes = {
            {breathColorTable, 8},         {twinkleColorTable, 9},      {reactiveColorTable, 10},
            {musicBarColorTable, 11},      {musicBarColorTable34, 11},  {speedRespondColorTable, 6},
            {sideWaveColorTable, 14},      {sideWaveMirrorTable14, 14}, {sideWaveMirrorTable16, 16},
            {waveCentrePalette, 12}};
        for (const auto& p : palettes)
            for (int i = 0; i < p.second; ++i)
                QCOMPARE(p.first[i].alpha(), 255);
    }

    void mirrorTablesAreSymmetric()
    {
        // Entry i must equal entry 13 - i. For example, entry 0 matches entry 13 and entry 6
        // matches entry 7.
        for (int i = 0; i < 14; ++i)
            QCOMPARE(sideWaveMirrorTable14[i], sideWaveMirrorTable14[13 - i]);
        for (int i = 0; i < 16; ++i)
            QCOMPARE(sideWaveMirrorTable16[i], sideWaveMirrorTable16[15 - i]);
    }

    void gridsHoldRingColoursOrBlack()
    {
        verifyOpaqueRingOrBlack(waveSpectrumGrid, 22, "waveSpectrumGrid");
        verifyOpaqueRingOrBlack(waveSpectrumGridWide, 24, "waveSpectrumGridWide");
        verifyOpaqueRingOrBlack(radarGrid104, 22, "radarGrid104");
        for (const LightKeyGrid* g : {&waveCentreGrid61, &waveCentreGrid63, &waveCentreGrid84, &waveCentreGrid87,
                                      &waveCentreGrid104, &waveCentreGrid108})
            verifyOpaqueRingOrBlack(*g, 22, "waveCentreGrid");
    }

    // Every row of the straight-wave grids starts at red and the columns past
    // the keys are black; a wide row read 22 colours long would start black.
    void spectrumRowsStartRedWithTheirOwnLength()
    {
        for (int r = 0; r < 6; ++r) {
            QCOMPARE(waveSpectrumGrid[r][0].red(), 255);
            QCOMPARE(waveSpectrumGridWide[r][0].red(), 255);
            for (int c = 18; c < 22; ++c)
                QVERIFY(isBlack(waveSpectrumGrid[r][c]));
            // The two extra columns of the wide grid are black.
            QVERIFY(isBlack(waveSpectrumGridWide[r][22]));
            QVERIFY(isBlack(waveSpectrumGridWide[r][23]));
            for (int c = 0; c < 22; ++c) {
                // waveSpectrumColorFor reads the wide grid for 104 keys and the narrow grid for 61
                // keys, over columns 0 to 21.
                QCOMPARE(waveSpectrumColorFor(104, r, c), waveSpectrumGridWide[r][c]);
                QCOMPARE(waveSpectrumColorFor(61, r, c), waveSpectrumGrid[r][c]);
            }
        }
        // A row or column outside the grid gives black instead of a value read from memory.
        QCOMPARE(waveSpectrumColorFor(104, 6, 0), QColor(0, 0, 0));
        QCOMPARE(waveSpectrumColorFor(104, 0, 22), QColor(0, 0, 0));
    }

    void centreGridsAreRedAtTheCentreKey()
    {
        // Row 1 of the 104-key grid: "A9876543210123456789AB", red at column 10.
        QCOMPARE(waveCentreGrid104[1][10], waveCentrePalette[0]);
        // In the row pattern, A stands for palette entry 10 at column 0 and B for entry 11 at
        // column 21.
        QCOMPARE(waveCentreGrid104[1][0], waveCentrePalette[10]);
        QCOMPARE(waveCentreGrid104[1][21], waveCentrePalette[11]);
        QVERIFY(isBlack(waveCentreGrid104[0][1])); // the gap after Esc
        QVERIFY(isBlack(waveCentreGrid61[0][21]));
    }

    void radarCircleAroundTheCentre()
    {
        // Red sits on the bottom row below the centre column, and cyan four rows above it.
        QCOMPARE(radarGrid104[5][10], QColor(255, 0, 0));
        QCOMPARE(radarGrid104[1][10], QColor(0, 255, 255));
    }

    void smallerRadarGridsAreTheLargeOneMoved()
    {
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 22; ++c) {
                // The 87-key grid is the 104-key grid moved left by two columns, so its column 0
                // equals 104-key column 2 and its columns 20 and 21 are black. The 84-key grid is
                // moved by three columns and the 61-key grid is also moved down by one row, with
                // its row 0 repeating the 104-key row 0. The 34-key grid is rotated by seven
                // columns, so its column 15 wraps round to column 0.
                QCOMPARE(radarGrid87[r][c], c <= 19 ? radarGrid104[r][c + 2] : QColor(0, 0, 0));
                QCOMPARE(radarGrid84[r][c], c <= 18 ? radarGrid104[r][c + 3] : QColor(0, 0, 0));
                QCOMPARE(radarGrid61[r][c], c <= 18 ? radarGrid104[qMax(r - 1, 0)][c + 3] : QColor(0, 0, 0));
                QCOMPARE(radarGrid34[r][c], radarGrid104[r][(c + 7) % 22]);
            }
        }
    }

    void choiceByKeyCount_data()
    {
        QTest::addColumn<int>("keyNum");
        QTest::addColumn<quintptr>("centre");
        QTest::addColumn<quintptr>("radar");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<quintptr>("music");
        // Table addresses are carried as quintptr so the data rows can hold them. The 34-key row
        // uses the 104-key centre grid but its own radar and music tables, 63 keys shares the
        // 61-key radar grid, and 108 keys and an unlisted count such as 75 get the 104-key tables.
        QTest::newRow("34") << 34 << quintptr(&waveCentreGrid104) << quintptr(&radarGrid34) << true << quintptr(musicBarColorTable34);
        QTest::newRow("61") << 61 << quintptr(&waveCentreGrid61) << quintptr(&radarGrid61) << false << quintptr(musicBarColorTable);
        QTest::newRow("63") << 63 << quintptr(&waveCentreGrid63) << quintptr(&radarGrid61) << false << quintptr(musicBarColorTable);
        QTest::newRow("84") << 84 << quintptr(&waveCentreGrid84) << quintptr(&radarGrid84) << false << quintptr(musicBarColorTable);
        QTest::newRow("87") << 87 << quintptr(&waveCentreGrid87) << quintptr(&radarGrid87) << false << quintptr(musicBarColorTable);
        QTest::newRow("104") << 104 << quintptr(&waveCentreGrid104) << quintptr(&radarGrid104) << true << quintptr(musicBarColorTable);
        QTest::newRow("108") << 108 << quintptr(&waveCentreGrid108) << quintptr(&radarGrid104) << true << quintptr(musicBarColorTable);
        QTest::newRow("other") << 75 << quintptr(&waveCentreGrid104) << quintptr(&radarGrid104) << true << quintptr(musicBarColorTable);
    }
    void choiceByKeyCount()
    {
        QFETCH(int, keyNum);
        QFETCH(quintptr, centre);
        QFETCH(quintptr, radar);
        QFETCH(bool, wide);
        QFETCH(quintptr, music);
        // Addresses are compared, so each lookup must return the table object itself and not a
        // copy.
        QCOMPARE(quintptr(&waveCentreGridFor(keyNum)), centre);
        QCOMPARE(quintptr(&radarGridFor(keyNum)), radar);
        QCOMPARE(usesWideSpectrumGrid(keyNum), wide);
        QCOMPARE(quintptr(musicBarColorTableFor(keyNum)), music);
    }
};

KB_TEST_MAIN(TestLightColorTables)
#include "tst_LightColorTables.moc"
