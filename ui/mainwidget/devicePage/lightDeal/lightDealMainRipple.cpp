/*
 * Runs the Ripple key effect and sets up the state Auto Ripple also starts from. Each tick fades
 * and shows every key record; every few ticks each occupied wave slot lights the two whole columns
 * that lie radius keys to either side of its column. An outward wave then grows while either
 * column is on the grid, and an inward one shrinks to 0 and is removed. In full colour the
 * distance picks the step, and with it the reaction table colour that lit keys show.
 */
#include "lightDealMain.h"

#include "LightColorTables.h"
#include "lightColorStep.h"
#include "lightFadeState.h"

#include <algorithm>

// Ripple: each key press sends a pair of whole key columns sideways from the
// pressed key's column (or inwards from the far edge with an odd direction).
// In full colour the front's colour changes with its distance.

namespace {

constexpr int kRippleStepAt = 48;

} // namespace

void lightDealMain::initRippleKeyLight()
{
    fillKeyRecords(keyFullColor ? QColor(0, 0, 0) : keyColour2());
    freeAllWaves();
    // Auto Ripple starts from the same state.
    setKeyEffectMode(keyConfig.ledType == 8 ? 8 : 14);
}

void lightDealMain::updateRippleKeyLight()
{
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            KeyLightRecord record = keyRecords[row][column];
            if (keyFullColor) {
                // Full-colour records take their colour from the step on every tick; a step
                // outside 0 to 9 uses entry 0.
                const QColor& colour = reactiveColorTable[record.step >= 0 && record.step <= 9 ? record.step : 0];
                record.r = colour.red();
                record.g = colour.green();
                record.b = colour.blue();
            }
            // Resting keys are reset to colour 2 on every tick.
            if (record.state == 0) {
                record.r = keyEffect.ledBgR;
                record.g = keyEffect.ledBgG;
                record.b = keyEffect.ledBgB;
            } else if (stepIntensity(&record.intensity, keyFullColor ? 8 : 12, uchar(record.state)) != 0) {
                record.state = nextFadeState(record.state);
            }
            keyRecords[row][column] = record;
            showReactingKey(row, column);
        }
    }
    advanceRippleWaves();
}

void lightDealMain::advanceRippleWaves()
{
    // Full colour steps every 6 ticks (6 x 8 = 48); otherwise it steps every 5 (5 x 11 = 55, since
    // 4 x 11 = 44 falls short).
    rippleStepCounter = uint16_t(rippleStepCounter + (keyFullColor ? 8 : 11));
    if (rippleStepCounter < kRippleStepAt)
        return;
    rippleStepCounter = 0;
    const bool inwards = keyDirectionOdd();
    // Removal moves only slots already visited, so each wave steps once per pass.
    for (int slot = 0; slot < WaveSlotCount; ++slot) {
        if (waveColumns[slot] == FreeSlot)
            continue;
        const bool lit = lightRippleFront(waveRows[slot], waveColumns[slot], waveRadii[slot]);
        if (inwards) {
            if (waveRadii[slot] > 0)
                --waveRadii[slot];
            else
                removeWave(uint8_t(slot));
        } else {
            if (lit)
                ++waveRadii[slot];
            else
                removeWave(uint8_t(slot));
        }
    }
}

bool lightDealMain::lightRippleFront(uint8_t row, uint8_t column, uint8_t radius)
{
    const int left = int(column) - int(radius);
    const int right = int(column) + int(radius);
    bool lit = false;
    // At radius 0 both sides are the pressed column, which is lit twice.
    for (const int c : {left, right}) {
        if (c < 0 || c > GridColumns - 1)
            continue;
        lit = true;
        // From the slot's row up to the top, then downwards from the row below.
        for (int r = std::min<int>(row, GridRows - 1); r >= 0; --r)
            lightRippleKey(uint8_t(r), uint8_t(c), radius);
        for (int r = row + 1; r < GridRows; ++r)
            lightRippleKey(uint8_t(r), uint8_t(c), radius);
    }
    return lit;
}

void lightDealMain::lightRippleKey(uint8_t row, uint8_t column, uint8_t radius)
{
    KeyLightRecord& record = keyRecords[row][column];
    if (keyFullColor) {
        record.state = 1;
        // Example: radius 0 gives step 9, radius 4 gives 5, and radius 9 wraps back to 9;
        // intensity is left as it was.
        record.step = 9 - (radius % 9);
        return;
    }
    record.r = keyEffect.ledModeR;
    record.g = keyEffect.ledModeG;
    record.b = keyEffect.ledModeB;
    record.intensity = 255;
    record.state = 2;
}
