#pragma once

// The four game-mode switches of a profile, "1" on and "0" off: disable
// Alt+Tab, Alt+F4, Shift+Tab and the Windows key.
struct FunctionSettingRecord
{
    char feature1[8] = {};
    char feature2[8] = {};
    char feature3[8] = {};
    char feature4[8] = {};
};
