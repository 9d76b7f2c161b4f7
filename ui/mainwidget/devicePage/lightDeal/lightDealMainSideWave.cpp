/*
 * initWaveSideLight seeds one record per side cell from the model's rim geometry, the configured
 * direction and colours 1 and 2, then switches the side mode to type 2. updateWaveSideLight then
 * steps those records every tick and writes the frame colours. In full colour the records hold
 * ring colours that turn each tick. In single colour the intensity is a blend level that swings
 * without resting. Both methods branch on sideFullColor, so records seeded in one mode are stepped
 * as the other if the flag changes without a new init.
 */
#include "lightDealMain.h"

#include "SideLightAlpha.h"
#include "SideWaveGeometry.h"
#include "lightColorStep.h"

// Side-light Wave. Full colour: the model's palette laid along its rim turns
// round the colour ring. Single colour: every LED swings between colour 2 and
// colour 1 from its own start level, so the brightest point travels along
// the rim; direction 1 inverts the levels and so the travel.

namespace {
constexpr int kWaveSideLedType = 2;
constexpr uchar kRingStep = 9;
constexpr uchar kSwingStep = 4;
constexpr int kTurnBelow = 10;
} // namespace

void lightDealMain::initWaveSideLight()
{
    const SideWaveGeometry rim = SideWaveGeometry::forModel(modelName);
    const int direction = sideEffect.ledDirection;
    // Only directions 0 and 1 take rim start colours and the six-cell state split; any other
    // direction leaves full-colour records black and every single-colour state at 1.
    const bool alongTheRim = direction == 0 || direction == 1;
    const QColor colour1 = sideColour1();
    const QColor colour2 = sideColour2();
    const int count = sideCellCount();
    // Only cells that pass sideCellIsValid use up rim positions: with cells 0 and 2 valid and cell
    // 1 not, cell 2 takes rim position 1.
    int valid = 0;
    int state = 1;
    for (int k = 0; k < count; ++k) {
        KeyLightRecord& rec = sideRecords[k];
        const bool isValid = sideCellIsValid(k);
        if (sideFullColor) {
            QColor colour(0, 0, 0);
            if (isValid && alongTheRim)
                colour = rim.startColour(valid++);
            rec = KeyLightRecord{colour.red(), colour.green(), colour.blue(), 255, 1, 0, rec.aux};
            continue;
        }
        int level = 0;
        if (isValid)
            level = rim.startLevel(valid++, direction);
        // Along the rim the first six cells start in state 2 (falling) and the rest in state 1
        // (rising).
        if (alongTheRim)
            state = k < 6 ? 2 : 1;
        // The single-colour update reads only the intensity and blends afresh from it on each
        // tick, so the stored channels matter only until the first update.
        rec = KeyLightRecord{blendChannel(colour1.red(), colour2.red(), level),
                             blendChannel(colour1.green(), colour2.green(), level),
                             blendChannel(colour1.blue(), colour2.blue(), level),
                             level,
                             state,
                             0,
                             rec.aux};
    }
    setSideEffectMode(kWaveSideLedType);
}

void lightDealMain::updateWaveSideLight()
{
    const int count = sideCellCount();
    const QColor colour1 = sideColour1();
    const QColor colour2 = sideColour2();
    const bool colour2Black = colour2 == QColor(0, 0, 0);
    for (int k = 0; k < count; ++k) {
        KeyLightRecord& rec = sideRecords[k];
        if (sideFullColor) {
            // Black is off the ring and stays black.
            const QColor next = stepHue(QColor(rec.r, rec.g, rec.b), 0, kRingStep);
            rec.r = next.red();
            rec.g = next.green();
            rec.b = next.blue();
            setSideFrameColor(k, rec.r, rec.g, rec.b, SideLightAlpha::wave(true, colour2Black, rec.intensity));
            continue;
        }
        // A falling LED turns upward before it reaches zero: at intensity 8 it switches to state 1
        // and climbs by 4 to 12.
        if (rec.state == 2 && rec.intensity < kTurnBelow)
            rec.state = 1;
        // Any limit flips the state between 1 and 2, so an LED never enters the resting state 0.
        if (stepIntensity(&rec.intensity, kSwingStep, uchar(rec.state)) != 0)
            rec.state = rec.state == 1 ? 2 : 1;
        const int v = rec.intensity;
        setSideFrameColor(k, blendChannel(colour1.red(), colour2.red(), v),
                          blendChannel(colour1.green(), colour2.green(), v),
                          blendChannel(colour1.blue(), colour2.blue(), v),
                          SideLightAlpha::wave(false, colour2Black, v));
    }
}
