#include "lightColorStep.h"
#include "LightColorTables.h"
#include "lightDealMain.h"

#include <algorithm>

// Breath: all keys fade out together, rest a few ticks in the dark, take the
// next colour of the cycle and fade in again.

namespace {

constexpr int kBreathLedType = 1;
constexpr uchar kBreathStep = 2;
constexpr int kPauseTicks = 7;
constexpr int kFullColourCycle = 7; // red, yellow, green, cyan, blue, magenta, white
constexpr int kMaxAlpha = 200;

} // namespace

void lightDealMain::initBreathKeyLight()
{
    breathCycleIndex = 0;
    pauseCounter = 0;
    pauseFlag = false;
    auto setCycleEntry = [this](int index, int r, int g, int b) {
        breathCycle[index][0] = quint8(r);
        breathCycle[index][1] = quint8(g);
        breathCycle[index][2] = quint8(b);
    };
    if (keyFullColor) {
        breathCycleLength = kFullColourCycle;
        for (int i = 0; i < kFullColourCycle; ++i)
            setCycleEntry(i, breathColorTable[i].red(), breathColorTable[i].green(), breathColorTable[i].blue());
    } else {
        // Without a background the mode colour alone breathes.
        breathCycleLength = 2;
        setCycleEntry(0, keyEffect.ledModeR, keyEffect.ledModeG, keyEffect.ledModeB);
        if (keyEffect.backgroundIsBlack())
            setCycleEntry(1, keyEffect.ledModeR, keyEffect.ledModeG, keyEffect.ledModeB);
        else
            setCycleEntry(1, keyEffect.ledBgR, keyEffect.ledBgG, keyEffect.ledBgB);
    }
    const quint8* start = breathCycle[0];
    for (auto& row : keyRecords)
        for (KeyLightRecord& rec : row)
            rec = KeyLightRecord{start[0], start[1], start[2], 255, 2, 0, 0};
    setKeyEffectMode(kBreathLedType);
}

void lightDealMain::updateBreathKeyLight()
{
    if (pauseFlag) {
        if (++pauseCounter < kPauseTicks)
            return;
        pauseCounter = 0;
        pauseFlag = false;
        ++breathCycleIndex;
        if (breathCycleIndex >= breathCycleLength)
            breathCycleIndex = 0;
        const quint8* next = breathCycle[breathCycleIndex];
        for (auto& row : keyRecords)
            for (KeyLightRecord& rec : row)
                rec = KeyLightRecord{next[0], next[1], next[2], 0, 1, 0, 0};
        return; // the new colour shows from the next tick
    }

    const bool backgroundBlack = keyEffect.backgroundIsBlack();
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            // The first key to go dark starts the pause; the keys after it
            // wait with their last frame until the next colour.
            if (pauseFlag)
                return;
            KeyLightRecord& rec = keyRecords[row][column];
            const uchar end = stepIntensity(&rec.intensity, kBreathStep, uchar(rec.state));
            if (end == 1) {
                rec.state = 2;
            } else if (end == 2) {
                pauseFlag = true;
                rec.state = 1;
            }
            const int r = rec.r * rec.intensity / 256;
            const int g = rec.g * rec.intensity / 256;
            const int b = rec.b * rec.intensity / 256;
            int alpha = std::min(rec.intensity, kMaxAlpha);
            if (backgroundBlack && r == 0 && g == 0 && b == 0)
                alpha = 0;
            setKeyFrameColor(row, column, r, g, b, alpha);
        }
    }
}
