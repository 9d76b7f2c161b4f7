/*
 * Builds the single-colour Wave and Radar starting-level records once, as namespace-scope
 * constants made from the arrays below, and hands one out per key count. Wave records pair one
 * straight ramp, copied into every row, with a centre table and mask for each layout. The 104-key
 * Radar record copies the base sweep, the 87, 84 and 61-key ones shift it left, and the 34-key one
 * rotates it. Every builder starts from a value-initialised record, so any cell or mask column it
 * leaves unwritten stays 0.
 */
#include "LightLevelTables.h"

namespace {

constexpr int kRows = 6;
constexpr int kColumns = 22;

// Every row of a Wave record's straight levels is the same ramp: up from the
// left end to the crest in the middle and down again to the right end.
constexpr int32_t kStraightLevels104[kColumns] = {10,  24,  48,  72,  96,  120, 144, 168, 192, 216, 240,
                                                  240, 224, 200, 176, 152, 128, 104, 80,  56,  32,  10};
// Shared by the 87, 84 and 61-key records; the ramp ends at column 17, and columns 18 to 21 stay
// 0.
constexpr int32_t kStraightLevelsCompact[kColumns] = {10, 39,  68,  97,  126, 155, 184, 213, 242, 241, 212,
                                                      183, 154, 125, 96, 67, 38, 10,  0,   0,   0,   0};

constexpr int32_t kCentreLevels104[6][22] = {
    { 36,  84, 124, 166, 208, 240, 215, 174, 133,  92,  51,  92, 133, 174, 240, 208, 166, 124,  84,  40,  25,  10},
    { 60, 122, 166, 208, 240, 215, 174, 133,  92,  51,  10,  51,  92, 153, 174, 235, 218, 166, 124,  84,  40,  25},
    { 84, 144, 208, 240, 215, 174, 133,  92,  51,  10,  10,  51,  92, 133, 174, 200, 240, 218, 166, 124,  84,  40},
    { 84, 124, 166, 208, 240, 215, 174, 133,  92,  51,  10,  51,  92, 133, 174, 240, 208, 166, 124,  82,  84,  25},
    { 60,  84, 166, 208, 240, 215, 174, 133,  92,  51,  10,  51,  92, 133, 174, 240, 208, 166, 124,  82,  84,  25},
    { 40,  84, 124, 166, 208, 240, 215, 174, 133,  92,  51,  92, 133, 174, 240, 208, 166, 124,  82,  84,  25,  10},
};
constexpr int32_t kCentreLevels87[6][22] = {
    { 52, 102, 152, 202, 252, 210, 160, 110,  60,  60, 110, 160, 210, 252, 202, 152, 102,  52,   0,   0,   0,   0},
    { 84, 148, 202, 252, 210, 160, 110,  60,  10,  10,  60, 110, 160, 210, 252, 202, 152, 102,   0,   0,   0,   0},
    {102,   0, 164, 252, 210, 160, 110,  60,  10,  10,  60, 110, 160, 210, 252, 202, 152, 102,   0,   0,   0,   0},
    {102, 152, 202, 252, 210, 160, 110,  60,  10,  10,  60, 110, 160, 210, 252, 202, 152, 102,   0,   0,   0,   0},
    { 84, 102, 202, 252, 210, 160, 110,  60,  10,  10,  60, 110, 160, 210, 252, 202, 152, 102,   0,   0,   0,   0},
    { 52, 102, 152, 202, 252, 210, 160, 110,  60,  60, 110, 160, 210, 252, 202, 152, 102,  52,   0,   0,   0,   0},
};
constexpr int32_t kCentreLevels84[6][22] = {
    {102, 152, 202, 252, 210, 160, 110,  60,  60, 110, 160, 210, 252, 202, 152, 102,  84,   0,   0,   0,   0,   0},
    {148, 202, 252, 210, 160, 110,  60,  10,  10,  60, 110, 160, 210, 252, 202, 152, 102,   0,   0,   0,   0,   0},
    {202, 252, 210, 160, 110,  60,  10,  10,  10,  60, 110, 160, 210, 252, 202, 152, 102,   0,   0,   0,   0,   0},
    {202,   0, 252, 210, 160, 110,  60,  10,  10,  60, 110, 160, 210, 252, 202, 152, 102,   0,   0,   0,   0,   0},
    {202,   0, 252, 210, 160, 110,  60,  10,  60, 110, 160, 210, 252, 202, 152, 102,  84,   0,   0,   0,   0,   0},
    {152, 202, 252, 210, 160, 110,  60,  60, 110, 160, 210, 252, 202, 152, 102,  84,   0,   0,   0,   0,   0,   0},
};
constexpr int32_t kCentreLevels61[6][22] = {
    {102, 152, 202, 252, 210, 160, 110,  60,  60, 110, 160, 210, 252, 202, 152, 102,  52,   0,   0,   0,   0,   0},
    {148, 202, 252, 210, 160, 110,  60,  10,  10,  60, 110, 160, 210, 252, 202, 152, 102,   0,   0,   0,   0,   0},
    {202, 164, 252, 210, 160, 110,  60,  10,  10,  60, 110, 160, 210, 252, 202, 152, 102,   0,   0,   0,   0,   0},
    {152, 202, 252, 210, 160, 110,  60,  10,  10,  60, 110, 160, 210, 252, 202, 152, 102,   0,   0,   0,   0,   0},
    {102, 202, 252, 210, 160, 110,  60,  10,  10,  60, 110, 160, 210, 252, 202, 152, 102,   0,   0,   0,   0,   0},
    {102, 152, 202, 252, 210, 160, 110,  60,  60, 110, 160, 210, 252, 202, 152, 102,  52,   0,   0,   0,   0,   0},
};
// Per column, the rows whose centre level starts rising, bit r for row r: 63 sets all six rows, 0
// sets none.
constexpr int32_t kCentreMask104[22] = {63, 63, 63, 59, 33, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 33, 59, 63, 63, 63, 63, 0};
constexpr int32_t kCentreMask87[22] = {63, 63, 63, 63, 33, 0, 0, 0, 0, 0, 0, 0, 0, 0, 33, 63, 63, 63, 63, 63, 63, 0};
constexpr int32_t kCentreMask84[22] = {63, 63, 59, 1, 0, 0, 0, 0, 0, 0, 0, 0, 32, 33, 63, 63, 63, 63, 63, 63, 63, 63};
constexpr int32_t kCentreMask61[22] = {63, 63, 63, 33, 0, 0, 0, 0, 0, 0, 0, 0, 0, 33, 63, 63, 63, 63, 63, 63, 63, 63};

// Seen from the centre of the sweep (column 10, between rows 2 and 3): 2
// straight below, 254 straight above.
constexpr int32_t kRadarBaseLevels[6][22] = {
    {154, 156, 160, 164, 168, 174, 186, 196, 214, 238, 254, 214, 192, 178, 168, 154, 148, 144, 140, 136, 130, 106},
    {148, 132, 154, 156, 158, 164, 172, 178, 194, 224, 244, 190, 170, 160, 146, 134, 132, 130, 128, 126, 124, 120},
    {138, 140, 142, 144, 146, 146, 148, 152, 156, 162, 202, 178, 136, 128, 124, 122, 120, 120, 118, 116, 114, 112},
    {132, 132, 130, 128, 126, 124, 124, 124, 118, 112,  46,  54,  86,  72,  98, 100, 100, 102, 104, 106, 108, 108},
    {110, 106, 102,  98,  94,  92,  88,  80,  60,  46,  12,  32,  54,  68,  72,  80,  88,  90,  92,  94,  96,  98},
    {112,  98,  94,  92,  88,  86,  84,  64,  44,  24,   2,  22,  44,  54,  74,  76,  78,  82,  84,  86,  88,  92},
};

// Repeats the single straight ramp in every row of `levels`, so a straight Wave starts with all
// rows of a column at the same level; the centre table and the mask are copied as given.
waveLevelTable makeWaveTable(const int32_t (&straight)[kColumns], const int32_t (&centre)[kRows][kColumns],
                             const int32_t (&mask)[kColumns])
{
    waveLevelTable t{};
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            t.levels[r][c] = straight[c];
            t.centreLevels[r][c] = centre[r][c];
        }
    }
    for (int c = 0; c < kColumns; ++c)
        t.centreMask[c] = mask[c];
    return t;
}

// A smaller layout sits further left in the grid: column c shows the base
// level `shift` columns to its right, up to `lastColumn`; the rest is 0.
radarLevelTable shiftedRadar(int shift, int lastColumn, bool noFunctionRow, int leftHalfColumns)
{
    radarLevelTable t{};
    for (int r = 0; r < kRows; ++r) {
        // Without a function row the top two rows both look like the base's top row.
        const int baseRow = noFunctionRow ? (r > 0 ? r - 1 : 0) : r;
        // Columns past `lastColumn` are never written and keep the 0 of the value-initialised
        // record.
        for (int c = 0; c <= lastColumn; ++c)
            t.levels[r][c] = kRadarBaseLevels[baseRow][c + shift];
    }
    // Marks all six rows of the first `leftHalfColumns` columns as the left half; unlike the base
    // record, no column gets a partial mask.
    for (int c = 0; c < leftHalfColumns; ++c)
        t.sideMask[c] = 63;
    return t;
}

radarLevelTable baseRadar()
{
    radarLevelTable t{};
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            t.levels[r][c] = kRadarBaseLevels[r][c];
    // Columns 0 to 9, left of the sweep's centre column 10, are the left half in all six rows.
    for (int c = 0; c < 10; ++c)
        t.sideMask[c] = 63;
    t.sideMask[10] = 56; // the centre column below the sweep's centre
    return t;
}

// The 34-key pad: the base turned by seven columns, so that its centre falls
// on the pad's own.
radarLevelTable rotatedRadar()
{
    radarLevelTable t{};
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            t.levels[r][c] = kRadarBaseLevels[r][(c + 7) % kColumns];
    for (int c = 0; c < kColumns; ++c)
        t.sideMask[c] = (c <= 2 || c >= 15) ? 63 : 0;
    t.sideMask[3] = 56;
    return t;
}

// Built during this file's dynamic initialisation from the constexpr arrays above; the compact
// layouts share one straight ramp but keep their own centre tables and masks.
const waveLevelTable kWave104 = makeWaveTable(kStraightLevels104, kCentreLevels104, kCentreMask104);
const waveLevelTable kWave87 = makeWaveTable(kStraightLevelsCompact, kCentreLevels87, kCentreMask87);
const waveLevelTable kWave84 = makeWaveTable(kStraightLevelsCompact, kCentreLevels84, kCentreMask84);
const waveLevelTable kWave61 = makeWaveTable(kStraightLevelsCompact, kCentreLevels61, kCentreMask61);

const radarLevelTable kRadarBase = baseRadar();
// 87 keys: column 0 reads base column 2 and column 17 reads base column 19, columns 18 to 21 stay
// 0, and the first 9 mask columns get all six rows.
const radarLevelTable kRadar87 = shiftedRadar(2, 17, false, 9);
const radarLevelTable kRadar84 = shiftedRadar(3, 16, false, 8);
// 61 keys: rows 0 and 1 both read base row 0 and row 5 reads base row 4, so base row 5 is never
// used.
const radarLevelTable kRadar61 = shiftedRadar(3, 16, true, 8);
const radarLevelTable kRadar34 = rotatedRadar();

} // namespace

// 61 and 63 share one record; 34 and every unlisted count get the 104-key record.
const waveLevelTable& waveLevelTableFor(int keyNum)
{
    switch (keyNum) {
    case 61:
    case 63:
        return kWave61;
    case 84:
        return kWave84;
    case 87:
        return kWave87;
    default:
        return kWave104;
    }
}

// Unlike the Wave lookup, 34 has its own record here; 63 shares the 61-key one, and unlisted
// counts get the base.
const radarLevelTable& radarLevelTableFor(int keyNum)
{
    switch (keyNum) {
    case 34:
        return kRadar34;
    case 61:
    case 63:
        return kRadar61;
    case 84:
        return kRadar84;
    case 87:
        return kRadar87;
    default:
        return kRadarBase;
    }
}
