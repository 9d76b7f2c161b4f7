#include "lightDealMain.h"

#include "SideLightAlpha.h"

// Side-light Static: every side LED shows colour 1.

namespace {
constexpr int kStaticSideLedType = 0;
}

void lightDealMain::initStaticSideLight()
{
    const QColor colour = sideColour1();
    for (KeyLightRecord& rec : sideRecords)
        rec = KeyLightRecord{colour.red(), colour.green(), colour.blue(), 255, 0, 0, rec.aux};
    setSideEffectMode(kStaticSideLedType);
}

void lightDealMain::updateStaticSideLight()
{
    // The alpha follows the configured colour, so a colour 1 changed to black
    // without a new start hides the cells at once.
    const int alpha = SideLightAlpha::staticLight(sideColour1() == QColor(0, 0, 0));
    const int count = sideCellCount();
    for (int k = 0; k < count; ++k) {
        const KeyLightRecord& rec = sideRecords[k];
        setSideFrameColor(k, rec.r, rec.g, rec.b, alpha);
    }
}
