#include "core/colorInfoData.h"

int registerColorInfoDataMetaType()
{
    return qRegisterMetaType<colorInfoData>("colorInfoData");
}

// Registered as soon as the program starts, before any connection by signature.
static void registerAtStart()
{
    registerColorInfoDataMetaType();
}
Q_CONSTRUCTOR_FUNCTION(registerAtStart)
