/*
 * Drives the Fireworks key effect: each tick fades and shows every key record, and on a sweep step
 * each occupied wave slot lights one ring around its key and then moves its radius. The radius
 * names a ring stage: 0 is the key itself, 1 the six keys around it across the offset rows, 2 the
 * ring one key further out, and anything above 2 lights nothing. So an outward wave ends at radius
 * 3, and an inward one stays dark until its radius drops to 2 and ends after lighting stage 0.
 */
#include "lightDealMain.h"

#include "LightColorTables.h"
#include "lightColorStep.h"
#include "lightFadeState.h"

// Fireworks: each key press sets off a burst that grows from the pressed key
// in two rings (even direction) or closes in on it from afar (odd). The rows
// are offset by half a key and the offset turns over between rows 2 and 3;
// the rings follow the offset.

void lightDealMain::initFireworksKeyLight()
{
    startSweepEffect();
    freeAllWaves();
    setKeyEffectMode(16);
}

void lightDealMain::updateFireworksKeyLight()
{
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            KeyLightRecord record = keyRecords[row][column];
            if (keyFullColor)
                stepReactionCycle(record, 40);
            else if (stepIntensity(&record.intensity, 7, uchar(record.state)) != 0)
                record.state = nextFadeState(record.state);
            keyRecords[row][column] = record;
            showReactingKey(row, column);
        }
    }
    // Rings move only when the sweep timer says a step is due, while fading runs on every tick.
    if (sweepStepDue())
        advanceFireworks();
}

void lightDealMain::advanceFireworks()
{
    const bool inwards = keyDirectionOdd();
    // Removing a wave moves only the slots below it up by one, and those were already visited in
    // this pass, so no wave is stepped twice or skipped.
    for (int slot = 0; slot < WaveSlotCount; ++slot) {
        if (waveColumns[slot] == FreeSlot)
            continue;
        const bool lit = lightFireworkRing(waveRows[slot], waveColumns[slot], waveRadii[slot]);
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

bool lightDealMain::lightFireworkRing(uint8_t row, uint8_t column, uint8_t stage)
{
    // Example: an outward wave lights stages 0, 1 and 2, then finds nothing lit at radius 3 and is
    // removed.
    if (stage > 2)
        return false;
    const int r = row;
    const int c = column;
    bool lit = false;
    const auto light = [&](int keyRow, int keyColumn) {
        if (keyRow < 0 || keyRow >= GridRows || keyColumn < 0 || keyColumn >= GridColumns)
            return;
        lightFireworkKey(uint8_t(keyRow), uint8_t(keyColumn), stage);
        lit = true;
    };
    if (stage == 0) {
        light(r, c);
        return lit;
    }
    // The key straight above (below) in the row's offset.
    const int up = (r == 3 && c > 0) ? c - 1 : c;
    const int down = (r == 2 && c < 21) ? c + 1 : c;
    // Stage 1 lights the two keys touching from above, the two from below and the two beside it,
    // six in all when none falls off the grid.
    if (stage == 1) {
        if (r >= 1) {
            light(r - 1, up);
            if (c < 21)
                light(r - 1, up + 1);
        }
        if (r <= 4) {
            light(r + 1, down);
            if (down > 0)
                light(r + 1, down - 1);
        }
        if (c > 0)
            light(r, c - 1);
        if (c < 21)
            light(r, c + 1);
        return lit;
    }
    // Stage 2, two rows away: the offset turns over within the two rows.
    const int upTwo = ((r == 3 || r == 4) && c > 0) ? c - 1 : c;
    const int downTwo = ((r == 1 || r == 2) && c < 21) ? c + 1 : c;
    if (r >= 1) {
        if (up > 0)
            light(r - 1, up - 1);
        if (up < 20)
            light(r - 1, up + 2);
    }
    if (r >= 2) {
        light(r - 2, upTwo);
        if (upTwo < 21)
            light(r - 2, upTwo + 1);
        if (upTwo < 20)
            light(r - 2, upTwo + 2);
    }
    if (r <= 4) {
        if (down < 21)
            light(r + 1, down + 1);
        if (down > 1)
            light(r + 1, down - 2);
    }
    if (r <= 3) {
        light(r + 2, downTwo);
        if (downTwo > 0)
            light(r + 2, downTwo - 1);
        if (downTwo > 1)
            light(r + 2, downTwo - 2);
    }
    if (c > 1)
        light(r, c - 2);
    if (c < 20)
        light(r, c + 2);
    return lit;
}

void lightDealMain::lightFireworkKey(uint8_t row, uint8_t column, uint8_t stage)
{
    KeyLightRecord& record = keyRecords[row][column];
    if (keyFullColor) {
        // In full colour the record restarts at entry 9 of the reaction colour table, the same
        // first colour startReactionKey uses, and the update tick then walks its cycle at 40 per
        // step.
        const QColor& first = reactiveColorTable[9];
        record = KeyLightRecord{first.red(), first.green(), first.blue(), 0, 1, 9, 0};
        return;
    }
    // Stages that reach this line are 0 to 2; a larger one would read entry 0.
    record.intensity = fireworkStartIntensities[stage < GridRows ? stage : 0];
    record.state = 1;
}
