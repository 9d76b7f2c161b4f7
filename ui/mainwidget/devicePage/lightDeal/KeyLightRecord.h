#pragma once

#include <cstdint>

// Animation state of one key position or side LED of the light engine. Every
// effect reads and writes these fields its own way; `state` is the fade
// direction handed to stepIntensity (0 none, 1 rising, 2 falling).
struct KeyLightRecord
{
    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;
    int32_t intensity = 0; // 0 to 255: how strongly r, g, b show against the background
    int32_t state = 0;
    int32_t step = 0;
    int32_t aux = 0;
};
