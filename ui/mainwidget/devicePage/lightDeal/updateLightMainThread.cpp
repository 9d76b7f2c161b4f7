/*
 * setInterval clamps a requested period, so 5 ms is stored as 8 and 40 as 28.
 */
#include "updateLightMainThread.h"

#include <algorithm>

updateLightMainThread::updateLightMainThread(QObject* parent)
    : LightPacingThread(parent)
{
}

void updateLightMainThread::setInterval(int milliseconds)
{
    interval.store(std::clamp(milliseconds, MinInterval, MaxInterval));
}
