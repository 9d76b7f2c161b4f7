#pragma once

// One recorded macro event. mark is shared by the down and the up event of one
// press; delay is in milliseconds; type is "key" or "mouse"; operateExplain is
// "down" or "up". Every field is NUL-terminated text.
struct MacroEventRecord
{
    char mark[64] = {};
    char delay[16] = {};
    char type[16] = {};
    char keyCode[16] = {};
    char codeName[64] = {};
    char operateExplain[64] = {};
};
