#include "lightDealMain.h"

#include "ClassicRandom.h"
#include "LightColorTables.h"
#include "lightColorStep.h"
#include "lightFadeState.h"

#include <algorithm>

// Auto Ripple: without any key press, one ripple at a time grows from (or
// closes in on) an origin drawn from a fixed list of keys, as a band of
// diamond-shaped rings in a drawn colour. Only wave slot 19 is used.

namespace {

constexpr uint8_t kSlot = 19;
constexpr int kDrawCount = 100;
constexpr int kRingCount = 10;
constexpr int kStepAbove = 41;
constexpr int kNoOrigin = 15; // a draw of 15 names no origin
constexpr uint32_t kDrawSeed = 3;

// Packed key positions, row in bits 7..5 and column in bits 4..0; draws name
// entries 0 to 14, the last entry is never drawn.
constexpr uint8_t kOrigins[16] = {
    (1 << 5) | 2,  (5 << 5) | 2,  (3 << 5) | 4,  (0 << 5) | 6,  (1 << 5) | 7,  (3 << 5) | 7,
    (3 << 5) | 19, (3 << 5) | 13, (5 << 5) | 11, (0 << 5) | 16, (5 << 5) | 18, (5 << 5) | 12,
    (2 << 5) | 17, (3 << 5) | 9,  (4 << 5) | 16, (1 << 5) | 21,
};

// Start level of a key by ring age from the oldest ring (index 0, age 9) to
// the front ring (index 9, age 0).
constexpr int kLevels[kRingCount] = {55, 105, 155, 205, 255, 255, 255, 255, 255, 255};

uint8_t advanceCursor(uint8_t cursor)
{
    return cursor + 1 >= kDrawCount ? 0 : uint8_t(cursor + 1);
}

} // namespace

void lightDealMain::initAutoRippleKeyLight()
{
    initRippleKeyLight();
    refillAutoRippleDraws();
}

void lightDealMain::refillAutoRippleDraws()
{
    // The same draws at every start; the cursors carry on from where they
    // were, so successive starts continue the sequence.
    ClassicRandom random(kDrawSeed);
    for (int i = 0; i < kDrawCount; ++i) {
        autoRippleColourDraws[i] = uint8_t(random.next() % 8);
        autoRippleOriginDraws[i] = uint8_t(random.next() % 16);
    }
}

void lightDealMain::updateAutoRippleKeyLight()
{
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            KeyLightRecord record = keyRecords[row][column];
            if (record.state != 0 && stepIntensity(&record.intensity, 10, uchar(record.state)) != 0) {
                record.state = nextFadeState(record.state);
                record.step = 0;
            }
            keyRecords[row][column] = record;
            showReactingKey(row, column);
        }
    }
    advanceAutoRipple();
}

void lightDealMain::advanceAutoRipple()
{
    autoRippleStepCounter = uint16_t(autoRippleStepCounter + 11);
    if (autoRippleStepCounter <= kStepAbove)
        return;
    autoRippleStepCounter = 0;
    if (waveColumns[kSlot] == FreeSlot) {
        pickAutoRippleOrigin();
        return;
    }
    const bool lit = lightAutoRippleRings(waveRows[kSlot], waveColumns[kSlot], waveRadii[kSlot],
                                          waveColourIndexes[kSlot]);
    if (keyDirectionOdd()) {
        if (waveRadii[kSlot] > 0)
            --waveRadii[kSlot];
        else
            removeAutoRippleWave(kSlot);
    } else {
        if (lit)
            ++waveRadii[kSlot];
        else
            removeAutoRippleWave(kSlot);
    }
}

void lightDealMain::pickAutoRippleOrigin()
{
    autoRippleColourCursor = advanceCursor(autoRippleColourCursor);
    waveColourIndexes[kSlot] = autoRippleColourDraws[autoRippleColourCursor];

    // Draws of 15 are passed over; one full round without any other draw
    // leaves the slot free for this step.
    int tries = 0;
    do {
        autoRippleOriginCursor = advanceCursor(autoRippleOriginCursor);
        ++tries;
    } while (autoRippleOriginDraws[autoRippleOriginCursor] >= kNoOrigin && tries < kDrawCount);
    const uint8_t draw = autoRippleOriginDraws[autoRippleOriginCursor];
    if (draw >= kNoOrigin)
        return;

    const uint8_t origin = kOrigins[draw];
    const int row = origin >> 5;
    const int column = origin & 0x1F;
    waveRows[kSlot] = uint8_t(row);
    waveColumns[kSlot] = uint8_t(column);
    waveRadii[kSlot] = keyDirectionOdd() ? uint8_t(std::max(column, GridColumns - 1 - column)) : 0;
}

bool lightDealMain::lightAutoRippleRings(uint8_t row, uint8_t column, uint8_t radius, uint8_t colourIndex)
{
    bool visited = false;
    const auto visit = [&](int r, int c, uint8_t age) {
        if (r < 0 || r >= GridRows || c < 0 || c >= GridColumns)
            return;
        lightAutoRippleKey(uint8_t(r), uint8_t(c), colourIndex, age);
        visited = true;
    };
    const int centreRow = row;
    const int centreColumn = column;
    for (int age = 0; age < kRingCount && age <= radius; ++age) {
        const int d = radius - age;
        const auto ringAge = uint8_t(age);
        visit(centreRow, centreColumn + d, ringAge);
        visit(centreRow, centreColumn - d, ringAge);
        // j rows away the ring lies d - j columns to either side; further
        // than d rows away it has no keys.
        for (int j = 1; j <= std::min(centreRow, d); ++j) {
            visit(centreRow - j, centreColumn + d - j, ringAge);
            visit(centreRow - j, centreColumn - d + j, ringAge);
        }
        for (int j = 1; j <= std::min(GridRows - 1 - centreRow, d); ++j) {
            visit(centreRow + j, centreColumn + d - j, ringAge);
            visit(centreRow + j, centreColumn - d + j, ringAge);
        }
    }
    return visited;
}

void lightDealMain::lightAutoRippleKey(uint8_t row, uint8_t column, uint8_t colourIndex, uint8_t ringAge)
{
    KeyLightRecord& record = keyRecords[row][column];
    // The older rings only relight keys that have gone dark.
    if (record.intensity != 0 && ringAge > 6)
        return;
    const int age = std::min<int>(ringAge, kRingCount - 1);
    record.intensity = kLevels[kRingCount - 1 - age];
    record.state = age <= 4 ? 0 : 2;
    record.step = 0;
    const QColor colour = keyFullColor ? twinkleColorTable[std::min<int>(colourIndex, 6)] : keyColour1();
    record.r = colour.red();
    record.g = colour.green();
    record.b = colour.blue();
}

void lightDealMain::removeAutoRippleWave(uint8_t slot)
{
    if (slot >= WaveSlotCount)
        return;
    for (int i = slot; i >= 1; --i)
        waveColourIndexes[i] = waveColourIndexes[i - 1];
    removeWave(slot);
}
