#pragma once

#include <cstdint>

// The header of one custom light: isUsing is "Using" or "UnUsing", and
// usingFlagIndex the keyboard's custom-light slot (0 or 1) of a light in use,
// -1 otherwise.
struct CustomLedRecord
{
    char index[16] = {};
    char name[64] = {};
    char isUsing[16] = {};
    int32_t usingFlagIndex = 0;
};
