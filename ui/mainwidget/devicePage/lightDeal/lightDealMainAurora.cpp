/*
 * Runs the Aurora key effect. The initialiser resets every key record and every wave slot. Each
 * tick fades every key record and shows it, and a step counter decides when the occupied wave
 * slots move one column and re-light the keys at their fronts. Slots are freed here when an
 * outward front leaves the row or an inward front has lit radius 0.
 */
#include "lightDealMain.h"

#include "LightColorTables.h"
#include "lightColorStep.h"

// Aurora: each key press sends a pair of light points sideways along the
// pressed key's row, outwards from the key (even direction) or inwards from
// the far edge (odd).

void lightDealMain::initAuroraKeyLight()
{
    // Full colour adds 8 per advance against a threshold of 255, so fronts move every 32 advances;
    // single colour adds 1 against 40.
    if (keyFullColor) {
        fillKeyRecords(QColor(0, 0, 0));
        waveStepThreshold = 255;
    } else {
        fillKeyRecords(keyColour2());
        waveStepThreshold = 40;
    }
    freeAllWaves();
    setKeyEffectMode(7);
}

void lightDealMain::updateAuroraKeyLight()
{
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            KeyLightRecord record = keyRecords[row][column];
            if (keyFullColor)
                stepReactionCycle(record, 40);
            else if (stepIntensity(&record.intensity, 7, uchar(record.state)) != 0)
                record.state = 0;
            keyRecords[row][column] = record;
            showReactingKey(row, column);
        }
        // This call sits inside the row loop, so the step counter gains six increments per tick.
        advanceAuroraWaves();
    }
}

void lightDealMain::advanceAuroraWaves()
{
    auroraStepCounter = uint16_t(auroraStepCounter + (keyFullColor ? 8 : 1));
    if (auroraStepCounter < waveStepThreshold)
        return;
    auroraStepCounter = 0;
    const bool inwards = keyDirectionOdd();
    for (int slot = 0; slot < WaveSlotCount; ++slot) {
        if (waveColumns[slot] == FreeSlot)
            continue;
        const bool lit = lightAuroraFront(waveRows[slot], waveColumns[slot], waveRadii[slot], keyFullColor);
        // An inward front shrinks one column per step, and its slot is freed after it has lit at
        // radius 0; an outward front grows while either side still lands in the grid.
        if (inwards) {
            if (waveRadii[slot] > 0)
                --waveRadii[slot];
            else
                removeWave(uint8_t(slot));
        } else {
            // For example, column 20 at radius 2: the right side at 22 is off the grid, but the
            // left side at 18 lights, so the wave goes on.
            if (lit)
                ++waveRadii[slot];
            else
                removeWave(uint8_t(slot));
        }
    }
}

bool lightDealMain::lightAuroraFront(uint8_t row, uint8_t column, uint8_t radius, bool fullColour)
{
    KeyLightRecord start;
    if (fullColour) {
        const QColor& first = reactiveColorTable[9];
        start = KeyLightRecord{first.red(), first.green(), first.blue(), 0, 1, 9, 0};
    } else {
        start = KeyLightRecord{keyEffect.ledModeR, keyEffect.ledModeG, keyEffect.ledModeB, 255, 2, 1, 0};
    }
    // At radius 0 both sides are the same key. At column 3 and radius 4, the left side at -1 is
    // skipped and the right side at 7 is set.
    const int left = int(column) - int(radius);
    const int right = int(column) + int(radius);
    bool lit = false;
    if (left >= 0) {
        keyRecords[row][left] = start;
        lit = true;
    }
    if (right <= GridColumns - 1) {
        keyRecords[row][right] = start;
        lit = true;
    }
    return lit;
}
