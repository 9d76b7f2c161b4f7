#pragma once

#include <cstdint>

// One colour swatch of a profile.
struct CustomColorRecord
{
    int32_t index = 0;
    int32_t actionStatus = 0;
    int32_t colorR = 0;
    int32_t colorG = 0;
    int32_t colorB = 0;
    int32_t transparentNum = 0;
};
