#pragma once

#include <QColor>
#include <QtGlobal>

// Colour arithmetic shared by every effect tick of the light engine.

// a - b, never below 0.
int clampedSub(int a, int b);
// a + b, never above 255.
int clampedAdd(int a, int b);

// Moves *value one step in the fade direction (1 rising, 2 falling, anything
// else: no change). Returns 1 (rising) or 2 (falling) only when the step would
// pass 255 or 0; *value is then pinned there. Landing exactly on 255 or 0
// returns 0, so the end is reported by the following call.
uchar stepIntensity(int* value, uchar step, uchar fade);

// One step along the full-colour ring (one channel 255, another 0): forward
// runs red, yellow, green, cyan, blue, magenta; backward the other way. Only
// the lowest bit of `forward` counts (odd: forward). Any colour off the ring comes back as it
// was. `forward` is taken whole because some callers pass a counter.
QColor stepHue(QColor colour, int forward, uchar step);
// Direction 0 steps backward, 1 forward; any other direction leaves the colour.
QColor stepHueByDirection(QColor colour, int direction, int step);

// One channel of colour c shown at level v (0 to 255) over background bg:
// (c * v + bg * (255 - v)) / 256 in integers. The divisor is 256 on purpose:
// full level gives c * 255 / 256.
inline int blendChannel(int c, int bg, int v)
{
    return (c * v + bg * (255 - v)) / 256;
}
