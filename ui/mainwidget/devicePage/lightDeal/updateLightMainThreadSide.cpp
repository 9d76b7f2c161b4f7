/*
 * setInterval clamps the side-effect period into its bounds; for example 5 ms is stored as 8 and
 * 40 ms as 28.
 */
#include "updateLightMainThreadSide.h"

#include <algorithm>

updateLightMainThreadSide::updateLightMainThreadSide(QObject* parent)
    : LightPacingThread(parent)
{
}

void updateLightMainThreadSide::setInterval(int milliseconds)
{
    interval.store(std::clamp(milliseconds, MinInterval, MaxInterval));
}
