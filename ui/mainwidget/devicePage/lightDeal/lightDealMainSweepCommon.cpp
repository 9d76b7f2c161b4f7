#include "lightDealMain.h"

// Striation and Fireworks start from the same records and step on one shared
// counter: in either colour mode a step comes every 6 ticks.

void lightDealMain::startSweepEffect()
{
    if (keyFullColor) {
        fillKeyRecords(QColor(0, 0, 0));
        waveStepThreshold = 255;
    } else {
        fillKeyRecords(keyColour1());
        waveStepThreshold = 40;
    }
}

bool lightDealMain::sweepStepDue()
{
    sweepCounter = uint16_t(sweepCounter + (keyFullColor ? 45 : 7));
    if (sweepCounter < waveStepThreshold)
        return false;
    sweepCounter = 0;
    return true;
}
