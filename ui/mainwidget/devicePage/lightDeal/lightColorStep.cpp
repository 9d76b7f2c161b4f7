#include "lightColorStep.h"

int clampedSub(int a, int b)
{
    return b > a ? 0 : a - b;
}

int clampedAdd(int a, int b)
{
    const int sum = a + b;
    return sum > 255 ? 255 : sum;
}

uchar stepIntensity(int* value, uchar step, uchar fade)
{
    if (fade == 1) {
        if (*value + step > 255) {
            *value = 255;
            return 1;
        }
        *value += step;
        return 0;
    }
    if (fade == 2) {
        if (step > *value) {
            *value = 0;
            return 2;
        }
        *value -= step;
        return 0;
    }
    return 0;
}

namespace {

// The ring's six sides. On each side one channel is held at 255, one at 0 and
// the third moves; `forward` tells which way the moving channel goes.
struct RingSide
{
    int full;   // channel at 255
    int zero;   // channel at 0
    int moving; // channel that changes
    bool forwardSubtracts;
};

// Channel indexes 0 red, 1 green, 2 blue; in the order the rules are tried.
constexpr RingSide kSides[] = {
    {1, 2, 0, true},  // green 255, blue 0: red
    {2, 1, 0, false}, // blue 255, green 0: red
    {2, 0, 1, true},  // blue 255, red 0: green
    {0, 2, 1, false}, // red 255, blue 0: green
    {0, 1, 2, true},  // red 255, green 0: blue
    {1, 0, 2, false}, // green 255, red 0: blue
};

} // namespace

QColor stepHue(QColor colour, int forwardBits, uchar step)
{
    const bool forward = (forwardBits & 1) != 0;
    int ch[3] = {colour.red(), colour.green(), colour.blue()};
    for (const RingSide& side : kSides) {
        if (ch[side.full] != 255 || ch[side.zero] != 0)
            continue;
        const bool subtract = (forward == side.forwardSubtracts);
        const int end = subtract ? 0 : 255;
        if (ch[side.moving] == end)
            continue; // at a corner: the next side takes over
        ch[side.moving] = subtract ? clampedSub(ch[side.moving], step) : clampedAdd(ch[side.moving], step);
        colour.setRgb(ch[0], ch[1], ch[2], colour.alpha());
        return colour;
    }
    return colour;
}

QColor stepHueByDirection(QColor colour, int direction, int step)
{
    if (direction == 0)
        return stepHue(colour, 0, uchar(step));
    if (direction == 1)
        return stepHue(colour, 1, uchar(step));
    return colour;
}
