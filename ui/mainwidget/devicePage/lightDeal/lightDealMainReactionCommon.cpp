#include "lightDealMain.h"

#include "LightColorTables.h"
#include "lightColorStep.h"

#include <algorithm>

// What the reacting and moving key effects share: the reaction colour cycle,
// how a record is shown and how transparent it is, and the table of wave slots
// that key presses fill.

namespace {

// Effects whose full-colour records walk the reaction colour cycle.
bool usesColourCycle(int mode)
{
    switch (mode) {
    case 5:  // Snack
    case 6:  // Reactive
    case 7:  // Aurora
    case 11: // Cross
    case 15: // Striation
    case 16: // Fireworks
        return true;
    default:
        return false;
    }
}

void setRecordColour(KeyLightRecord& record, const QColor& colour)
{
    record.r = colour.red();
    record.g = colour.green();
    record.b = colour.blue();
}

} // namespace

QColor lightDealMain::keyColour1() const
{
    return QColor(keyEffect.ledModeR, keyEffect.ledModeG, keyEffect.ledModeB);
}

QColor lightDealMain::keyColour2() const
{
    return QColor(keyEffect.ledBgR, keyEffect.ledBgG, keyEffect.ledBgB);
}

bool lightDealMain::keyDirectionOdd() const
{
    return (keyEffect.ledDirection & 1) != 0;
}

void lightDealMain::fillKeyRecords(const QColor& colour)
{
    const KeyLightRecord rest{colour.red(), colour.green(), colour.blue(), 0, 0, 0, 0};
    for (auto& row : keyRecords)
        std::fill(std::begin(row), std::end(row), rest);
}

QColor lightDealMain::mixRecordColor(KeyLightRecord record, QColor base)
{
    const int v = record.intensity;
    return QColor(blendChannel(record.r, base.red(), v), blendChannel(record.g, base.green(), v),
                  blendChannel(record.b, base.blue(), v));
}

QColor lightDealMain::keyDisplayColor(int row, int column) const
{
    const KeyLightRecord& record = keyRecords[row][column];
    if (keyFullColor && usesColourCycle(keyMode) && record.step > 0 && record.step < 9) {
        // Mid-cycle the record fades against the colour of the next phase.
        const int nextEven = (record.step + 1) & ~1;
        return mixRecordColor(record, reactiveColorTable[nextEven]);
    }
    return mixRecordColor(record, keyColour2());
}

int lightDealMain::reactionAlpha(const KeyLightRecord& record, int intensity) const
{
    if (!keyEffect.backgroundIsBlack())
        return 180;
    if (keyFullColor && usesColourCycle(keyMode) && record.step >= 1 && record.step <= 9)
        return 180;
    return std::min(intensity, 200);
}

void lightDealMain::showReactingKey(int row, int column)
{
    showReactingKey(row, column, keyRecords[row][column].intensity);
}

void lightDealMain::showReactingKey(int row, int column, int alphaIntensity)
{
    const QColor shown = keyDisplayColor(row, column);
    setKeyFrameColor(row, column, shown.red(), shown.green(), shown.blue(),
                     reactionAlpha(keyRecords[row][column], alphaIntensity));
}

bool lightDealMain::finishCyclePhase(KeyLightRecord& record)
{
    if (record.step == 0) {
        record.state = 0;
        return true;
    }
    record.step -= 1;
    if (record.step == 0) {
        record.state = 2; // one last fall back to colour 2
        return false;
    }
    if (record.step & 1)
        setRecordColour(record, reactiveColorTable[record.step]);
    record.state = record.state == 1 ? 2 : 1;
    return false;
}

bool lightDealMain::stepReactionCycle(KeyLightRecord& record, int amount)
{
    if (stepIntensity(&record.intensity, uchar(amount), uchar(record.state)) == 0)
        return false;
    return finishCyclePhase(record);
}

// ---------------------------------------------------------------------------
// Wave slots: presses fill them from slot 19 down; a wave that ends is taken
// out and the slots below it move up, so the waves keep their order.

void lightDealMain::freeAllWaves()
{
    std::fill(std::begin(waveRows), std::end(waveRows), FreeSlot);
    std::fill(std::begin(waveColumns), std::end(waveColumns), FreeSlot);
    std::fill(std::begin(waveRadii), std::end(waveRadii), 0);
    waveNextSlot = WaveSlotCount - 1;
}

void lightDealMain::startKeyPressWave()
{
    if (waveNextSlot == 0 && waveColumns[0] != FreeSlot)
        return; // all 20 slots run: the press is dropped
    const int column = pressedColumn;
    waveRows[waveNextSlot] = uint8_t(pressedRow);
    waveColumns[waveNextSlot] = uint8_t(column);
    // An inward wave starts at the far edge of the row.
    waveRadii[waveNextSlot] = keyDirectionOdd() ? uint8_t(std::max(column, GridColumns - 1 - column)) : 0;
    if (waveNextSlot > 0)
        --waveNextSlot;
}

void lightDealMain::removeWave(uint8_t slot)
{
    if (slot >= WaveSlotCount)
        return;
    // With all 20 slots taken the next free slot after this removal is slot 0
    // itself; counting up from 0 would hand the next press a running wave.
    const bool wasFull = waveNextSlot == 0 && waveColumns[0] != FreeSlot;
    for (int i = slot; i >= 1; --i) {
        waveRows[i] = waveRows[i - 1];
        waveColumns[i] = waveColumns[i - 1];
        waveRadii[i] = waveRadii[i - 1];
    }
    waveRows[0] = FreeSlot;
    waveColumns[0] = FreeSlot;
    if (!wasFull)
        waveNextSlot = uint8_t(std::min(waveNextSlot + 1, WaveSlotCount - 1));
}

// ---------------------------------------------------------------------------
// Reactive and Cross share their start values and their tick.

void lightDealMain::startReactionKey(int row, int column, bool setStep)
{
    KeyLightRecord& record = keyRecords[row][column];
    record.intensity = 255;
    if (keyFullColor) {
        const QColor& first = reactiveColorTable[9];
        record.r = first.red();
        record.g = first.green();
        record.b = first.blue();
        record.state = 1;
        record.step = 9;
        return;
    }
    record.r = keyEffect.ledModeR;
    record.g = keyEffect.ledModeG;
    record.b = keyEffect.ledModeB;
    record.state = 2;
    if (setStep)
        record.step = 9;
}

void lightDealMain::stepReactionKeys(bool restOnColour2)
{
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            KeyLightRecord record = keyRecords[row][column];
            if (keyFullColor) {
                if (stepReactionCycle(record, 14) && restOnColour2) {
                    record.r = keyEffect.ledBgR;
                    record.g = keyEffect.ledBgG;
                    record.b = keyEffect.ledBgB;
                }
            } else if (stepIntensity(&record.intensity, 2, uchar(record.state)) != 0) {
                record.state = 0;
                record.r = keyEffect.ledBgR;
                record.g = keyEffect.ledBgG;
                record.b = keyEffect.ledBgB;
                record.intensity = 0;
            }
            keyRecords[row][column] = record;
            showReactingKey(row, column);
        }
    }
}
