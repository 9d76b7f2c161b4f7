#pragma once

// One key assignment of a profile, field for field as the key item of the
// profile file holds it (NUL-terminated text). operateType is an OperateType
// and mode a MacroPlayMode, both as decimal text.
struct KeyAssignRecord
{
    char keyCode[16] = {};
    char keyChar[64] = {};
    char operateType[8] = {};
    char repeatNum[8] = {};
    char mode[8] = {};
    char Value[5120] = {};
};
