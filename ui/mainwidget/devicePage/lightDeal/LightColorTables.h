#pragma once

#include <QColor>

// Constant colour tables of the light effects: palettes indexed by a colour
// counter, bar, row or side cell, and key grids with one colour per cell of
// the engine's 6 x 22 key grid. Every colour is opaque; in a key grid black
// marks a cell where keyboards of that size have no key.

// A colour per key grid cell, read as grid[row][column].
struct LightKeyGrid
{
    static constexpr int Rows = 6;
    static constexpr int Columns = 22;
    QColor cell[Rows][Columns];
    const QColor* operator[](int row) const { return cell[row]; }
};

// The wide spectrum grid keeps rows of 24 colours (the last two black); only
// columns 0 to 21 are shown, but a row is 24 colours long.
struct LightWideGrid
{
    static constexpr int Rows = 6;
    static constexpr int Columns = 24;
    QColor cell[Rows][Columns];
    const QColor* operator[](int row) const { return cell[row]; }
};

// ---- palettes ----
extern const QColor breathColorTable[8];
extern const QColor twinkleColorTable[9];
extern const QColor reactiveColorTable[10];
extern const QColor musicBarColorTable[11];
extern const QColor musicBarColorTable34[11];
extern const QColor speedRespondColorTable[6];
extern const QColor sideWaveColorTable[14];
extern const QColor sideWaveMirrorTable14[14];
extern const QColor sideWaveMirrorTable16[16];
extern const QColor waveCentrePalette[12];

// ---- key grids ----
// Full-colour Wave spreading from or gathering to the centre: the palette
// colour of each key's distance from the centre key of its row.
extern const LightKeyGrid waveCentreGrid61;
extern const LightKeyGrid waveCentreGrid63;
extern const LightKeyGrid waveCentreGrid84;
extern const LightKeyGrid waveCentreGrid87;
extern const LightKeyGrid waveCentreGrid104;
extern const LightKeyGrid waveCentreGrid108;
// Full-colour Wave moving right, left, up or down: one turn of the colour
// circle from left to right (columns 18 to 21 black).
extern const LightKeyGrid waveSpectrumGrid;
extern const LightWideGrid waveSpectrumGridWide;
// Full-colour Radar: the colour circle laid around the keyboard's centre, and
// its shifted copies for the smaller layouts.
extern const LightKeyGrid radarGrid104;
extern const LightKeyGrid radarGrid87;
extern const LightKeyGrid radarGrid84;
extern const LightKeyGrid radarGrid61;
extern const LightKeyGrid radarGrid34;

// ---- choice by key count (unknown counts take the 104-key tables) ----
const LightKeyGrid& waveCentreGridFor(int keyNum);
const LightKeyGrid& radarGridFor(int keyNum);
// Whether the straight Wave reads the wide grid for this key count.
bool usesWideSpectrumGrid(int keyNum);
// The straight Wave's starting colour of a cell, read from the grid the key
// count chooses with that grid's own row length.
QColor waveSpectrumColorFor(int keyNum, int row, int column);
// The 11 Musical Rhythm bar colours.
const QColor* musicBarColorTableFor(int keyNum);
