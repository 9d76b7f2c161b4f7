#include "core/colorInfoData.h"

int registerColorInfoDataMetaType()
{
    return qRegisterMetaType<colorInfoData>("colorInfoData");
}

int32_t defaultLedDirection(int32_t ledType)
{
    switch (ledType) {
    case 4: // Radar (side lights: Neon)
    case 5: // Snack
        return 6;
    case 7: // Aurora
    case 8: // Ripple
        return 4;
    case 12: // Speed Respond
        return 2;
    default:
        return 0;
    }
}

colorInfoData defaultColorInfoData(int32_t ledKeyboardOrSide, int32_t ledType)
{
    colorInfoData d;
    d.ledKeyboardOrSide = ledKeyboardOrSide;
    d.ledType = ledType;
    d.ledBrightness = 3;
    d.ledSpeed = 3;
    d.ledModeR = 255;
    d.ledModeG = 0;
    d.ledModeB = 0;
    d.ledBgR = 0;
    d.ledBgG = 0;
    d.ledBgB = 0;
    d.ledDirection = defaultLedDirection(ledType);
    d.ledModeType = 1;
    d.ledOpenOrClose = 0;
    d.ledUpdate = 0;
    return d;
}

// Registered as soon as the program starts, before any connection by signature.
static void registerAtStart()
{
    registerColorInfoDataMetaType();
}
Q_CONSTRUCTOR_FUNCTION(registerAtStart)
