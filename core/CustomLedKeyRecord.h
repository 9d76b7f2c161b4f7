#pragma once

#include <cstdint>

// One key of a custom light: the key's HID usage and label, its row (indexX)
// and column (indexY) on the drawn keyboard, and its colour with alpha.
struct CustomLedKeyRecord
{
    char keyCode[16] = {};
    char codeName[64] = {};
    int32_t indexX = 0;
    int32_t indexY = 0;
    int32_t colorR = 0;
    int32_t colorG = 0;
    int32_t colorB = 0;
    int32_t transparentNum = 0;
};
