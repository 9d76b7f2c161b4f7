#pragma once

#include <QMetaType>
#include <cstdint>

// One light configuration. ledKeyboardOrSide picks the light list (0 keys,
// 1 side lights, 2 the third list); ledType is the effect number; ledMode* is
// colour 1 and ledBg* colour 2; ledModeType 1 means full colour;
// ledOpenOrClose 0 lights on, 1 lights off.
struct colorInfoData
{
    int32_t ledKeyboardOrSide = 0;
    int32_t ledType = 0;
    int32_t ledBrightness = 0;
    int32_t ledSpeed = 0;
    int32_t ledModeR = 0;
    int32_t ledModeG = 0;
    int32_t ledModeB = 0;
    int32_t ledBgR = 0;
    int32_t ledBgG = 0;
    int32_t ledBgB = 0;
    int32_t ledDirection = 0;
    int32_t ledModeType = 0;
    int32_t ledOpenOrClose = 0;
    int32_t ledUpdate = 0;
};

Q_DECLARE_METATYPE(colorInfoData)

// Registers colorInfoData by name for queued connections made by signature;
// safe to call more than once.
int registerColorInfoDataMetaType();

// The direction a new configuration of an effect starts with: clockwise for
// Radar and Snack, dispersion for Aurora and Ripple, up for Speed Respond,
// right for everything else. It depends on the effect number alone, so the
// side lights' Neon (4) starts clockwise as well.
int32_t defaultLedDirection(int32_t ledType);

// A new configuration of an effect for the given lights: brightness 3,
// speed 3, colour 1 red, colour 2 black, full colour, switch field 0.
colorInfoData defaultColorInfoData(int32_t ledKeyboardOrSide, int32_t ledType);
