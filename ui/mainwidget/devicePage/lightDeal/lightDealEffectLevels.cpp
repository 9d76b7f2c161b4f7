#include "lightColorStep.h"
#include "lightDealMain.h"

#include <algorithm>

// The single-colour form shared by Wave and Radar: each key holds a level that
// rises and falls; the pattern comes only from the levels the keys start at.

namespace {

constexpr uchar kLevelStep = 4;
constexpr int kTurnBelow = 10;
constexpr int kLitAlpha = 180;
constexpr int kMaxAlpha = 200;

} // namespace

void lightDealMain::setKeyLevelRecord(int row, int column, int level, int state)
{
    keyRecords[row][column] = KeyLightRecord{blendChannel(keyEffect.ledModeR, keyEffect.ledBgR, level),
                                             blendChannel(keyEffect.ledModeG, keyEffect.ledBgG, level),
                                             blendChannel(keyEffect.ledModeB, keyEffect.ledBgB, level),
                                             level,
                                             state,
                                             0,
                                             0};
}

int lightDealMain::keyLevelAlpha(int level) const
{
    return keyEffect.backgroundIsBlack() ? std::min(level, kMaxAlpha) : kLitAlpha;
}

void lightDealMain::updateKeyLevels()
{
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            KeyLightRecord& rec = keyRecords[row][column];
            // Turning a little above 0 keeps a trace of the mode colour in the trough.
            if (rec.state == 2 && rec.intensity < kTurnBelow)
                rec.state = 1;
            if (stepIntensity(&rec.intensity, kLevelStep, uchar(rec.state)) != 0) {
                ++rec.state;
                if (rec.state == 3)
                    rec.state = 1;
            }
            const int v = rec.intensity;
            setKeyFrameColor(row, column, blendChannel(keyEffect.ledModeR, keyEffect.ledBgR, v),
                             blendChannel(keyEffect.ledModeG, keyEffect.ledBgG, v),
                             blendChannel(keyEffect.ledModeB, keyEffect.ledBgB, v), keyLevelAlpha(v));
        }
    }
}
