#pragma once

#include <cstdint>

// One light configuration (keys, side lights or the third light list), as the
// light settings panel edits it and the profile file stores it.
struct colorInfoData
{
    int32_t ledKeyboardOrSide = 0; // 0 keys, 1 side lights, 2 third light list
    int32_t ledType = 0;           // effect number
    int32_t ledBrightness = 0;
    int32_t ledSpeed = 0;
    int32_t ledModeR = 0; // colour 1
    int32_t ledModeG = 0;
    int32_t ledModeB = 0;
    int32_t ledBgR = 0; // colour 2
    int32_t ledBgG = 0;
    int32_t ledBgB = 0;
    int32_t ledDirection = 0;
    int32_t ledModeType = 0;    // 1 full colour
    int32_t ledOpenOrClose = 0; // 0 lights on, 1 lights off
    int32_t ledUpdate = 0;
};
