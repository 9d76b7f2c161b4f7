#pragma once

#include <cstdint>

// One model of the built-in device list. likeName, when not empty, is shown
// instead of the model name.
struct HidListRecord
{
    char hidType[64] = {};
    char hidName[128] = {};
    int32_t keyNum = 0;
    char productName[128] = {};
    char likeName[128] = {};
};
