#include "lightDealMain.h"

#include "SideLightAlpha.h"
#include "lightColorStep.h"

// Side-light Neon. Full colour: all side LEDs travel the colour ring
// together. Single colour: each LED fades colour 1 up and down over colour 2,
// resting after each fall while the shared pause runs; the pause is counted
// in cells visited, so the LEDs drift out of step.

namespace {
constexpr int kNeonSideLedType = 4;
constexpr uchar kRingStep = 6;
constexpr uchar kFadeStep = 1;
} // namespace

void lightDealMain::initNeonSideLight()
{
    const QColor start = sideFullColor ? QColor(255, 0, 0) : sideColour1();
    const int intensity = sideFullColor ? 255 : 0;
    const int state = sideFullColor ? 0 : 1;
    for (KeyLightRecord& rec : sideRecords)
        rec = KeyLightRecord{start.red(), start.green(), start.blue(), intensity, state, rec.step, rec.aux};
    setSideEffectMode(kNeonSideLedType);
}

void lightDealMain::updateNeonSideLight()
{
    const int count = sideCellCount();
    const QColor colour2 = sideColour2();
    const bool colour2Black = colour2 == QColor(0, 0, 0);
    for (int k = 0; k < count; ++k) {
        KeyLightRecord& rec = sideRecords[k];
        if (sideFullColor) {
            const QColor next = stepHue(QColor(rec.r, rec.g, rec.b), 1, kRingStep);
            rec.r = next.red();
            rec.g = next.green();
            rec.b = next.blue();
            setSideFrameColor(k, rec.r, rec.g, rec.b, SideLightAlpha::neon(true, colour2Black, rec.intensity));
            continue;
        }
        if (!pauseFlag) {
            const uchar end = stepIntensity(&rec.intensity, kFadeStep, uchar(rec.state));
            if (end == 1) {
                rec.state = 2;
            } else if (end == 2) {
                pauseFlag = true;
                rec.state = 1;
            }
            const QColor shown = mixRecordColor(rec, colour2);
            setSideFrameColor(k, shown.red(), shown.green(), shown.blue(),
                              SideLightAlpha::neon(false, colour2Black, rec.intensity));
        }
        stepNeonPause();
    }
}
