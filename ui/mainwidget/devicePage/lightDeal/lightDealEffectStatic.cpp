#include "lightDealMain.h"

// Static: every key shows the mode colour.

namespace {
constexpr int kStaticLedType = 0;
constexpr int kLitAlpha = 180;
} // namespace

void lightDealMain::initStaticKeyLight()
{
    for (auto& row : keyRecords)
        for (KeyLightRecord& rec : row)
            rec = KeyLightRecord{keyEffect.ledModeR, keyEffect.ledModeG, keyEffect.ledModeB, 255, 0, 0, 0};
    setKeyEffectMode(kStaticLedType);
}

void lightDealMain::updateStaticKeyLight()
{
    // The records never change; redoing the frame lets a brightness change show.
    const bool modeIsBlack = keyEffect.ledModeR == 0 && keyEffect.ledModeG == 0 && keyEffect.ledModeB == 0;
    const int alpha = modeIsBlack ? 0 : kLitAlpha;
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            const KeyLightRecord& rec = keyRecords[row][column];
            setKeyFrameColor(row, column, rec.r, rec.g, rec.b, alpha);
        }
    }
}
