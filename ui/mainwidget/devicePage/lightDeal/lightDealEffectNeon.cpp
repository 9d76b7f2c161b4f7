/*
 * Runs the Neon key effect, mode 3. The initialiser fills every record according to keyFullColor,
 * and each tick dispatches on that same flag. The single-colour pause is kept in pauseFlag and
 * pauseCounter, members that Breath also uses. The pause carries over from one row, and from one
 * tick, to the next.
 */
#include "lightColorStep.h"
#include "lightDealMain.h"

// Neon: in full colour all keys run together around the colour ring; in
// single colour the keys fade the mode colour in and out, and every key that
// goes dark holds the scan for the six keys after it.

namespace {

constexpr int kNeonLedType = 3;
constexpr uchar kHueStep = 6;
constexpr uchar kFadeStep = 1;
constexpr int kPauseCells = 7;
constexpr int kLitAlpha = 180;

} // namespace

void lightDealMain::initNeonKeyLight()
{
    for (auto& row : keyRecords) {
        for (KeyLightRecord& rec : row) {
            // Full colour starts on red, a point of the hue ring; single colour starts dark and
            // rising.
            if (keyFullColor)
                rec = KeyLightRecord{255, 0, 0, 255, 0, 0, 0};
            else
                rec = KeyLightRecord{keyEffect.ledModeR, keyEffect.ledModeG, keyEffect.ledModeB, 0, 1, 0, 0};
        }
    }
    setKeyEffectMode(kNeonLedType);
}

void lightDealMain::updateNeonKeyLight()
{
    if (keyFullColor)
        neonFullColourTick();
    else
        neonSingleColourTick();
}

void lightDealMain::neonFullColourTick()
{
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            KeyLightRecord& rec = keyRecords[row][column];
            const QColor next = stepHue(QColor(rec.r, rec.g, rec.b), 1, kHueStep);
            rec.r = next.red();
            rec.g = next.green();
            rec.b = next.blue();
            rec.intensity = 255;
            setKeyFrameColor(row, column, rec.r, rec.g, rec.b, kLitAlpha);
        }
    }
}

void lightDealMain::neonSingleColourTick()
{
    const int bgR = keyEffect.ledBgR;
    const int bgG = keyEffect.ledBgG;
    const int bgB = keyEffect.ledBgB;
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            if (!pauseFlag) {
                KeyLightRecord& rec = keyRecords[row][column];
                // With step 1 a key takes 256 calls to go from 0 to pinned at 255, and 256 more to
                // come back down.
                const uchar end = stepIntensity(&rec.intensity, kFadeStep, uchar(rec.state));
                if (end == 1) {
                    rec.state = 2;
                } else if (end == 2) {
                    pauseFlag = true;
                    rec.state = 1;
                }
                setKeyFrameColor(row, column, blendChannel(rec.r, bgR, rec.intensity),
                                 blendChannel(rec.g, bgG, rec.intensity), blendChannel(rec.b, bgB, rec.intensity),
                                 keyLevelAlpha(rec.intensity));
            }
            // This runs for every cell, paused or not. The key that went dark counts 1, and the
            // six keys after it count 2 to 7. Reaching 7 clears the flag, so the key after them
            // steps again.
            stepNeonPause();
        }
    }
}

void lightDealMain::stepNeonPause()
{
    if (!pauseFlag)
        return;
    if (++pauseCounter >= kPauseCells) {
        pauseCounter = 0;
        pauseFlag = false;
    }
}
