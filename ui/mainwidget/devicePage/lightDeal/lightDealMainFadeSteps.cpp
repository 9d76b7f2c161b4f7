#include "lightDealMain.h"

#include "lightColorStep.h"

// Fade helpers shared by the key and the side-light effects.

void lightDealMain::stepNeonPause()
{
    // Neon counts its pause in cells visited, not in ticks.
    if (!pauseFlag)
        return;
    ++pauseCounter;
    if (pauseCounter >= 7) {
        pauseCounter = 0;
        pauseFlag = false;
    }
}

QColor lightDealMain::mixRecordColor(KeyLightRecord record, QColor base)
{
    const int v = record.intensity;
    return QColor(blendChannel(record.r, base.red(), v), blendChannel(record.g, base.green(), v),
                  blendChannel(record.b, base.blue(), v));
}
