#pragma once

#include "core/colorInfoData.h"

#include <cstdint>

// The working copy of a light configuration that the effects read. It differs
// from the configuration in two places: the brightness is kept as an index
// into the brightness map (brightness + 1), and the rotations are folded onto
// the two linear directions (clockwise acts as right, anticlockwise as left).
struct LightEffectSettings
{
    int32_t ledType = 0;
    int32_t brightnessIndex = 0;
    int32_t ledSpeed = 0;
    int32_t ledModeR = 0;
    int32_t ledModeG = 0;
    int32_t ledModeB = 0;
    int32_t ledBgR = 0;
    int32_t ledBgG = 0;
    int32_t ledBgB = 0;
    int32_t ledDirection = 0;
    int32_t ledModeType = 1;
    int32_t ledOpenOrClose = 0;
    int32_t ledUpdate = 0;

    static LightEffectSettings fromConfig(const colorInfoData& config)
    {
        LightEffectSettings s;
        s.ledType = config.ledType;
        s.brightnessIndex = config.ledBrightness + 1;
        s.ledSpeed = config.ledSpeed;
        s.ledModeR = config.ledModeR;
        s.ledModeG = config.ledModeG;
        s.ledModeB = config.ledModeB;
        s.ledBgR = config.ledBgR;
        s.ledBgG = config.ledBgG;
        s.ledBgB = config.ledBgB;
        s.ledDirection = config.ledDirection;
        if (s.ledDirection == 6)
            s.ledDirection = 0;
        else if (s.ledDirection == 7)
            s.ledDirection = 1;
        s.ledModeType = config.ledModeType;
        s.ledOpenOrClose = config.ledOpenOrClose;
        s.ledUpdate = config.ledUpdate;
        return s;
    }

    // A background of (0, 0, 0) counts as none.
    bool backgroundIsBlack() const { return ledBgR == 0 && ledBgG == 0 && ledBgB == 0; }
};
