#pragma once

#include <cstdint>

// Starting levels of the single-colour Wave and Radar key effects, one record
// per group of key counts, over the engine's 6 x 22 key grid. A level (0 to
// 255) is how strongly the mode colour shows over the background colour.

// Wave: `levels` for the straight directions (right, left, up, down),
// `centreLevels` for spreading from and gathering to the centre, and per
// column in `centreMask` the rows (bit r = row r) whose level starts rising
// when spreading or gathering.
struct waveLevelTable
{
    int32_t levels[6][22];
    int32_t centreLevels[6][22];
    int32_t centreMask[22];
};

// Radar: the level of each key grows with its angle from straight down as seen
// from the centre of the sweep; `sideMask` marks per column the rows (bit r =
// row r) of the left half, whose levels start falling.
struct radarLevelTable
{
    int32_t levels[6][22];
    int32_t sideMask[22];
};

// The record for a key count; counts without a record of their own take the
// 104-key one (34 included for Wave, not for Radar).
const waveLevelTable& waveLevelTableFor(int keyNum);
const radarLevelTable& radarLevelTableFor(int keyNum);
