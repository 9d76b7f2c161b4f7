#include "lightDealMain.h"

#include "LightColorTables.h"
#include "SideLightAlpha.h"
#include "lightColorStep.h"

// Side-light Breath: all side LEDs fade out together, rest dark for a few
// ticks, take the next colour of the cycle and fade in again. The cycle and
// the pause are the ones the key Breath uses.

namespace {
constexpr int kBreathSideLedType = 1;
constexpr uchar kFadeStep = 2;
constexpr int kRestTicks = 7;
constexpr int kFullColourCycle = 7;

void setBreathCycleEntry(quint8 (&entry)[3], const QColor& colour)
{
    entry[0] = quint8(colour.red());
    entry[1] = quint8(colour.green());
    entry[2] = quint8(colour.blue());
}

QColor breathCycleEntry(const quint8 (&entry)[3])
{
    return QColor(entry[0], entry[1], entry[2]);
}
} // namespace

void lightDealMain::initBreathSideLight()
{
    breathCycleIndex = 0;
    pauseCounter = 0;
    pauseFlag = false;
    if (sideFullColor) {
        breathCycleLength = kFullColourCycle;
        for (int i = 0; i < kFullColourCycle; ++i)
            setBreathCycleEntry(breathCycle[i], breathColorTable[i]);
    } else {
        const QColor colour2 = sideColour2();
        breathCycleLength = 2;
        setBreathCycleEntry(breathCycle[0], sideColour1());
        // Over nothing the breath keeps colour 1.
        setBreathCycleEntry(breathCycle[1], colour2 == QColor(0, 0, 0) ? sideColour1() : colour2);
    }
    const QColor start = breathCycleEntry(breathCycle[0]);
    for (KeyLightRecord& rec : sideRecords)
        rec = KeyLightRecord{start.red(), start.green(), start.blue(), 255, 2, 0, rec.aux};
    setSideEffectMode(kBreathSideLedType);
}

void lightDealMain::updateBreathSideLight()
{
    const int count = sideCellCount();
    if (pauseFlag) {
        ++pauseCounter;
        if (pauseCounter < kRestTicks)
            return;
        pauseCounter = 0;
        pauseFlag = false;
        // The cycle is shared with the key Breath; whatever set it last, the
        // index never leaves the seven entries.
        ++breathCycleIndex;
        if (breathCycleIndex >= breathCycleLength || breathCycleIndex >= 7)
            breathCycleIndex = 0;
        const QColor next = breathCycleEntry(breathCycle[breathCycleIndex]);
        for (int k = 0; k < count; ++k)
            sideRecords[k] = KeyLightRecord{next.red(), next.green(), next.blue(), 0, 1, 0, sideRecords[k].aux};
        return;
    }

    const bool colour2Black = sideColour2() == QColor(0, 0, 0);
    for (int k = 0; k < count && !pauseFlag; ++k) {
        KeyLightRecord& rec = sideRecords[k];
        const uchar end = stepIntensity(&rec.intensity, kFadeStep, uchar(rec.state));
        if (end == 1) {
            rec.state = 2;
        } else if (end == 2) {
            pauseFlag = true;
            rec.state = 1;
        }
        const QColor shown(rec.r * rec.intensity / 256, rec.g * rec.intensity / 256, rec.b * rec.intensity / 256);
        setSideFrameColor(k, shown.red(), shown.green(), shown.blue(),
                          SideLightAlpha::breath(colour2Black, shown, rec.intensity));
    }
}
