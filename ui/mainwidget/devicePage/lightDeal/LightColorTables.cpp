/*
 * Builds fixed colour tables, and grids of 6 rows by 22 columns (and a wider spectrum grid), at
 * program start; the lookup functions pick one by key count. The grids are spelled compactly:
 * centre grids as character rows indexing waveCentrePalette, spectrum and 104-key radar grids as
 * 0xRRGGBB rows, and the smaller radar grids as a window over, or a rotation of, the 104-key radar
 * grid. Every grid is a namespace-scope constant, so within this file each one is initialised in
 * the order it is defined.
 */
#include "LightColorTables.h"

// Every table is filled once while the program starts and never written again.

const QColor breathColorTable[8] = {
    QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 255, 0), QColor(0, 255, 255),
    QColor(0, 0, 255), QColor(255, 0, 255), QColor(255, 255, 255), QColor(0, 0, 0),
};

const QColor twinkleColorTable[9] = {
    QColor(255, 0, 0), QColor(255, 128, 0), QColor(255, 255, 0), QColor(0, 255, 0),
    QColor(0, 255, 255), QColor(0, 0, 255), QColor(255, 0, 255), QColor(255, 255, 255),
    QColor(0, 0, 0),
};

const QColor reactiveColorTable[10] = {
    QColor(255, 0, 255), QColor(191, 0, 255), QColor(150, 0, 255), QColor(127, 0, 255),
    QColor(0, 127, 255), QColor(0, 255, 191), QColor(0, 255, 63), QColor(127, 255, 0),
    QColor(255, 255, 0), QColor(255, 127, 0),
};

const QColor musicBarColorTable[11] = {
    QColor(255, 0, 0), QColor(255, 128, 0), QColor(255, 255, 0), QColor(128, 255, 0),
    QColor(0, 255, 0), QColor(0, 255, 128), QColor(0, 255, 255), QColor(0, 128, 255),
    QColor(0, 0, 255), QColor(128, 0, 255), QColor(255, 0, 255),
};

const QColor musicBarColorTable34[11] = {
    QColor(255, 0, 0), QColor(255, 128, 0), QColor(255, 255, 0), QColor(0, 255, 0),
    QColor(0, 255, 255), QColor(0, 0, 255), QColor(128, 0, 255), QColor(0, 0, 0),
    QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0),
};

const QColor speedRespondColorTable[6] = {
    QColor(255, 255, 0), QColor(0, 255, 0), QColor(0, 255, 255), QColor(0, 0, 255),
    QColor(255, 0, 255), QColor(255, 0, 0),
};

const QColor sideWaveColorTable[14] = {
    QColor(255, 0, 0), QColor(255, 85, 0), QColor(255, 170, 0), QColor(255, 255, 0),
    QColor(127, 255, 0), QColor(0, 255, 33), QColor(0, 255, 191), QColor(0, 255, 255),
    QColor(0, 127, 255), QColor(0, 0, 255), QColor(85, 0, 255), QColor(171, 0, 255),
    QColor(255, 0, 191), QColor(255, 0, 85),
};

const QColor sideWaveMirrorTable14[14] = {
    QColor(128, 0, 255), QColor(0, 0, 255), QColor(0, 255, 255), QColor(0, 255, 0),
    QColor(255, 255, 0), QColor(255, 128, 0), QColor(255, 0, 0), QColor(255, 0, 0),
    QColor(255, 128, 0), QColor(255, 255, 0), QColor(0, 255, 0), QColor(0, 255, 255),
    QColor(0, 0, 255), QColor(128, 0, 255),
};

const QColor sideWaveMirrorTable16[16] = {
    QColor(128, 0, 255), QColor(0, 0, 255), QColor(0, 128, 255), QColor(0, 255, 255),
    QColor(0, 255, 0), QColor(255, 255, 0), QColor(255, 128, 0), QColor(255, 0, 0),
    QColor(255, 0, 0), QColor(255, 128, 0), QColor(255, 255, 0), QColor(0, 255, 0),
    QColor(0, 255, 255), QColor(0, 128, 255), QColor(0, 0, 255), QColor(128, 0, 255),
};

// Defined above the centre grids, so it is already initialised when centreGrid reads it during
// start-up.
const QColor waveCentrePalette[12] = {
    QColor(255, 0, 0), QColor(255, 140, 0), QColor(230, 255, 0), QColor(90, 255, 0),
    QColor(0, 255, 50), QColor(0, 255, 190), QColor(0, 179, 255), QColor(0, 39, 255),
    QColor(101, 0, 255), QColor(241, 0, 255), QColor(255, 0, 129), QColor(255, 0, 63),
};

namespace {

// Centre grids, one text per row: a digit or A/B is the index into
// waveCentrePalette (the distance from the row's centre key), "-" no key.
using CentreRows = const char* const[LightKeyGrid::Rows];

// Each string holds exactly 22 characters, one per column, and centreGrid reads all of them.
CentreRows kCentreRows61 = {
    "8765432123456789ABB---",
    "76543210123456789AB---",
    "654321001234556789A---",
    "765432100123456789A---",
    "765432101234-56789A---",
    "7654321123456789ABB---",
};

CentreRows kCentreRows63 = {
    "8765432123456789ABB---",
    "76543210123456789AB---",
    "654321001234556789A---",
    "765432100123456789A---",
    "76543210123456789A----",
    "7654321123456789ABB---",
};

CentreRows kCentreRows84 = {
    "8765432123456789ABB---",
    "76543210123456789AB---",
    "6543210012345-6789A---",
    "6-5432100123456789A---",
    "6-543210123456789A----",
    "76543210123456789ABB--",
};

CentreRows kCentreRows87 = {
    "98765432123456789ABB--",
    "876543210123456789AB--",
    "7654321001234-56789A--",
    "8765432100123456789A--",
    "8765432101234-56789A--",
    "87654321123456789ABB--",
};

CentreRows kCentreRows104 = {
    "A-98765432123456789ABB",
    "A9876543210123456789AB",
    "987654321001233456789A",
    "A98765432100123456789A",
    "A98765432101233456789A",
    "A987654321123456789ABB",
};

CentreRows kCentreRows108 = {
    "A-98765432123456789ABB",
    "A9876543210123456789AB",
    "9876543210012-3456789A",
    "A98765432100123456789A",
    "A987654321012-3456789A",
    "A987654321123456789ABB",
};

using HexRows = const unsigned int[LightKeyGrid::Rows][LightKeyGrid::Columns];
using WideHexRows = const unsigned int[LightWideGrid::Rows][LightWideGrid::Columns];

// Each row holds 22 values, one per column, read by hexGrid.
HexRows kWaveSpectrumRows = {
    {0xff0000, 0xff5500, 0xffaa00, 0xffff00, 0xaaff00, 0x55ff00, 0x00ff00, 0x00ff2d, 0x00ff82, 0x00ffd7, 0x00d7ff,
     0x0055ff, 0x0000ff, 0x5500ff, 0xaa00ff, 0xff00ff, 0xff00aa, 0xff0055, 0x000000, 0x000000, 0x000000, 0x000000},
    {0xff0000, 0xff5500, 0xffaa00, 0xffff00, 0xaaff00, 0x55ff00, 0x00ff00, 0x00ff55, 0x00ffaa, 0x00ffff, 0x00aaff,
     0x0055ff, 0x0000ff, 0x5500ff, 0xaa00ff, 0xff00ff, 0xff00aa, 0xff0055, 0x000000, 0x000000, 0x000000, 0x000000},
    {0xff0028, 0xff7d00, 0xffd200, 0xd7ff00, 0x82ff00, 0x2dff00, 0x00ff28, 0x00ff7d, 0x00ffd2, 0x00d7ff, 0x0082ff,
     0x002dff, 0x2d00ff, 0x5500ff, 0xaa00ff, 0xff00ff, 0xff00aa, 0xff0055, 0x000000, 0x000000, 0x000000, 0x000000},
    {0xff001e, 0xff5500, 0xff8c00, 0xffe100, 0xdcff00, 0x73ff00, 0x1eff00, 0x00ff37, 0x00ffaa, 0x00ffff, 0x00aaff,
     0x0055ff, 0x0000ff, 0x7d00ff, 0xaa00ff, 0xff00ff, 0xff00aa, 0xff0055, 0x000000, 0x000000, 0x000000, 0x000000},
    {0xff0000, 0xff6900, 0xffbe00, 0xebff00, 0x96ff00, 0x41ff00, 0x00ff14, 0x00ff69, 0x00ffbe, 0x00ebff, 0x0096ff,
     0x0041ff, 0x1400ff, 0x6900ff, 0xaa00ff, 0xff00ff, 0xff00aa, 0xff0055, 0x000000, 0x000000, 0x000000, 0x000000},
    {0xff0000, 0xff7300, 0xffc800, 0xe1ff00, 0x8cff00, 0x37ff00, 0x00ff0a, 0x00ff73, 0x00ffc8, 0x00e1ff, 0x008cff,
     0x0037ff, 0x1e00ff, 0x7300ff, 0xaa00ff, 0xff00ff, 0xff00aa, 0xff0055, 0x000000, 0x000000, 0x000000, 0x000000},
};

// Rows here hold 24 values each, the wide grid's column count.
WideHexRows kWaveSpectrumWideRows = {
    {0xff0000, 0xff3f00, 0xff7f00, 0xffbf00, 0xffff00, 0xbfff00, 0x7fff00, 0x5dff00, 0x21ff00, 0x00ff21, 0x00ff5d,
     0x00ffbf, 0x00ffff, 0x00bfff, 0x007fff, 0x003fff, 0x0000ff, 0x3f00ff, 0x7f00ff, 0xbf00ff, 0xff00bf, 0xff003f, 0x000000, 0x000000},
    {0xff0000, 0xff3f00, 0xff7f00, 0xffbf00, 0xffff00, 0xbfff00, 0x7fff00, 0x3fff00, 0x00ff00, 0x00ff3f, 0x00ff7f,
     0x00ffbf, 0x00ffff, 0x00bfff, 0x007fff, 0x003fff, 0x0000ff, 0x3f00ff, 0x7f00ff, 0xbf00ff, 0xff00bf, 0xff003f, 0x000000, 0x000000},
    {0xff1400, 0xff5d00, 0xff9d00, 0xffdd00, 0xddff00, 0x97ff00, 0x61ff00, 0x21ff00, 0x00ff21, 0x00ff5d, 0x00ff9d,
     0x00ffdd, 0x00ddff, 0x00bfff, 0x007fff, 0x003fff, 0x0000ff, 0x3f00ff, 0x7f00ff, 0xbf00ff, 0xff00bf, 0xff003f, 0x000000, 0x000000},
    {0xff1e00, 0xff3f00, 0xff6700, 0xffa700, 0xffe700, 0xd3ff00, 0x8dff00, 0x57ff00, 0x17ff00, 0x00ff2b, 0x00ff67,
     0x00ffa7, 0x00ffe7, 0x00d3ff, 0x007fff, 0x003fff, 0x0000ff, 0x3f00ff, 0x7f00ff, 0xbf00ff, 0xff00bf, 0xff003f, 0x000000, 0x000000},
    {0xff0000, 0xff5300, 0xff8900, 0xffc900, 0xe7ff00, 0xbfff00, 0x7fff00, 0x3fff00, 0x00ff17, 0x00ff53, 0x00ff93,
     0x00ffd3, 0x00e1ff, 0x0097ff, 0x007fff, 0x003fff, 0x0000ff, 0x3f00ff, 0x7f00ff, 0xbf00ff, 0xff00bf, 0xff003f, 0x000000, 0x000000},
    {0xff0000, 0xff5d00, 0xff9300, 0xffbf00, 0xffff00, 0xbfff00, 0x75ff00, 0x3fff00, 0x00ff00, 0x00ff3f, 0x00ff67,
     0x00ffc9, 0x00e1ff, 0x007fff, 0x007fff, 0x003fff, 0x0000ff, 0x3f00ff, 0x9d00ff, 0xbf00ff, 0xff00bf, 0xff003f, 0x000000, 0x000000},
};

// The source of every radar grid for the smaller boards; the 34-key grid is built from it as well.
HexRows kRadarRows104 = {
    {0x35ff00, 0x2bff00, 0x21ff00, 0x14ff00, 0x0aff00, 0x00ff21, 0x00ff35, 0x00ff4c, 0x00ff5b, 0x00ff9d, 0x00ffd2,
     0x009dff, 0x005bff, 0x003fff, 0x0021ff, 0x0800ff, 0x1200ff, 0x2100ff, 0x2b00ff, 0x3f00ff, 0x4900ff, 0x5300ff},
    {0x5bff00, 0x51ff00, 0x4bff00, 0x44ff00, 0x3fff00, 0x32ff00, 0x1eff00, 0x14ff00, 0x00ff1e, 0x00ff7f, 0x00ffff,
     0x009dff, 0x0021ff, 0x1400ff, 0x3200ff, 0x3f00ff, 0x4300ff, 0x4700ff, 0x4b00ff, 0x4f00ff, 0x5300ff, 0x5700ff},
    {0x75ff00, 0x6fff00, 0x6aff00, 0x65ff00, 0x60ff00, 0x5bff00, 0x53ff00, 0x4bff00, 0x44ff00, 0x35ff00, 0x00ff3f,
     0x3c00ff, 0x4e00ff, 0x5100ff, 0x5b00ff, 0x6000ff, 0x6500ff, 0x6a00ff, 0x6f00ff, 0x7400ff, 0x7900ff, 0x7b00ff},
    {0x3fff00, 0x49ff00, 0x53ff00, 0x5dff00, 0x64ff00, 0x6eff00, 0x7fff00, 0x9bff00, 0xb5ff00, 0xbfff00, 0xff7f00,
     0xff00d3, 0xb900ff, 0xc600ff, 0xcd00ff, 0xa200ff, 0x9d00ff, 0x9800ff, 0x9300ff, 0x8e00ff, 0x8a00ff, 0x8500ff},
    {0x91ff00, 0x9bff00, 0xa5ff00, 0xafff00, 0xb5ff00, 0xbfff00, 0xd3ff00, 0xe7ff00, 0xffdd00, 0xff7f00, 0xff0021,
     0xff009d, 0xff00d2, 0xff00e6, 0xf500ff, 0xdc00ff, 0xbf00ff, 0xc900ff, 0xbb00ff, 0xb100ff, 0xa700ff, 0x9d00ff},
    {0xafff00, 0xbfff00, 0xc9ff00, 0xd7ff00, 0xdcff00, 0xe6ff00, 0xffdd00, 0xffdd00, 0xff7f00, 0xff3f00, 0xff0000,
     0xff007f, 0xff00bf, 0xff00d2, 0xff00e6, 0xf500ff, 0xeb00ff, 0xe100ff, 0xd700ff, 0xcd00ff, 0xbf00ff, 0xc900ff},
};
// Splits a 0xRRGGBB value into its channels: 0x102030 gives (16, 32, 48). Any bits above the
// lowest 24 are ignored.
QColor fromHex(unsigned int rgb)
{
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

// '0' to '9' map to 0 to 9, 'A' to 10 and 'B' to 11, the last index of the 12-entry palette; '-'
// and any other character give -1.
int centreIndex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c == 'A')
        return 10;
    if (c == 'B')
        return 11;
    return -1;
}

LightKeyGrid centreGrid(CentreRows rows)
{
    LightKeyGrid grid;
    for (int r = 0; r < LightKeyGrid::Rows; ++r) {
        for (int c = 0; c < LightKeyGrid::Columns; ++c) {
            const int index = centreIndex(rows[r][c]);
            // A negative index, such as '-', gives black; any other index picks that palette
            // colour, so '7' gives waveCentrePalette[7].
            grid.cell[r][c] = index < 0 ? QColor(0, 0, 0) : waveCentrePalette[index];
        }
    }
    return grid;
}

LightKeyGrid hexGrid(HexRows rows)
{
    LightKeyGrid grid;
    for (int r = 0; r < LightKeyGrid::Rows; ++r)
        for (int c = 0; c < LightKeyGrid::Columns; ++c)
            grid.cell[r][c] = fromHex(rows[r][c]);
    return grid;
}

LightWideGrid wideHexGrid(WideHexRows rows)
{
    LightWideGrid grid;
    for (int r = 0; r < LightWideGrid::Rows; ++r)
        for (int c = 0; c < LightWideGrid::Columns; ++c)
            grid.cell[r][c] = fromHex(rows[r][c]);
    return grid;
}

// The smaller radar grids are the 104-key grid seen through a window: cell
// [r][c] takes source [sourceRow(r)][c + shift] up to lastColumn, black after.
template <typename SourceRow>
LightKeyGrid shiftedRadar(const LightKeyGrid& source, int shift, int lastColumn, SourceRow sourceRow)
{
    LightKeyGrid grid;
    for (int r = 0; r < LightKeyGrid::Rows; ++r)
        for (int c = 0; c < LightKeyGrid::Columns; ++c)
            grid.cell[r][c] = c <= lastColumn ? source[sourceRow(r)][c + shift] : QColor(0, 0, 0);
    return grid;
}

LightKeyGrid rotatedRadar(const LightKeyGrid& source, int shift)
{
    LightKeyGrid grid;
    for (int r = 0; r < LightKeyGrid::Rows; ++r)
        for (int c = 0; c < LightKeyGrid::Columns; ++c)
            grid.cell[r][c] = source[r][(c + shift) % LightKeyGrid::Columns];
    return grid;
}

int sameRow(int r)
{
    return r;
}

} // namespace

const LightKeyGrid waveCentreGrid61 = centreGrid(kCentreRows61);
const LightKeyGrid waveCentreGrid63 = centreGrid(kCentreRows63);
const LightKeyGrid waveCentreGrid84 = centreGrid(kCentreRows84);
const LightKeyGrid waveCentreGrid87 = centreGrid(kCentreRows87);
const LightKeyGrid waveCentreGrid104 = centreGrid(kCentreRows104);
const LightKeyGrid waveCentreGrid108 = centreGrid(kCentreRows108);

const LightKeyGrid waveSpectrumGrid = hexGrid(kWaveSpectrumRows);
const LightWideGrid waveSpectrumGridWide = wideHexGrid(kWaveSpectrumWideRows);

// Defined in this order on purpose: the moved grids are built from radarGrid104.
const LightKeyGrid radarGrid104 = hexGrid(kRadarRows104);
// The 87-key grid keeps source columns 2 to 21 in its columns 0 to 19.
const LightKeyGrid radarGrid87 = shiftedRadar(radarGrid104, 2, 19, sameRow);
// The 84-key grid keeps source columns 3 to 21 in its columns 0 to 18.
const LightKeyGrid radarGrid84 = shiftedRadar(radarGrid104, 3, 18, sameRow);
// The 61-key board has no function row: rows 0 and 1 both take row 0.
const LightKeyGrid radarGrid61 = shiftedRadar(radarGrid104, 3, 18, [](int r) { return r > 0 ? r - 1 : 0; });
// Every row is rotated by 7 columns, with no black columns.
const LightKeyGrid radarGrid34 = rotatedRadar(radarGrid104, 7);

const LightKeyGrid& waveCentreGridFor(int keyNum)
{
    // Any count not listed, 104 and 34 included, gets the 104-key grid.
    switch (keyNum) {
    case 61:
        return waveCentreGrid61;
    case 63:
        return waveCentreGrid63;
    case 84:
        return waveCentreGrid84;
    case 87:
        return waveCentreGrid87;
    case 108:
        return waveCentreGrid108;
    default:
        return waveCentreGrid104;
    }
}

const LightKeyGrid& radarGridFor(int keyNum)
{
    // 61 and 63 keys share one grid, and any unlisted count gets the 104-key grid.
    switch (keyNum) {
    case 34:
        return radarGrid34;
    case 61:
    case 63:
        return radarGrid61;
    case 84:
        return radarGrid84;
    case 87:
        return radarGrid87;
    default:
        return radarGrid104;
    }
}

bool usesWideSpectrumGrid(int keyNum)
{
    // True for every count except 61, 63, 84 and 87, so 104, 108 and 34 use the wide grid.
    return !(keyNum == 61 || keyNum == 63 || keyNum == 84 || keyNum == 87);
}

QColor waveSpectrumColorFor(int keyNum, int row, int column)
{
    // Rows and columns are checked against LightKeyGrid for both grids; anything outside 0 to 5 or
    // 0 to 21 gives black.
    if (row < 0 || row >= LightKeyGrid::Rows || column < 0 || column >= LightKeyGrid::Columns)
        return QColor(0, 0, 0);
    return usesWideSpectrumGrid(keyNum) ? waveSpectrumGridWide[row][column] : waveSpectrumGrid[row][column];
}

const QColor* musicBarColorTableFor(int keyNum)
{
    // Only 34 keys get their own table; every other count shares the general table.
    return keyNum == 34 ? musicBarColorTable34 : musicBarColorTable;
}
