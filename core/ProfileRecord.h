#pragma once

// The header of one profile: its number, its name (UTF-8) and the application
// linked to it with that application's icon.
struct ProfileRecord
{
    char index[8] = {};
    char name[128] = {};
    char proFileAppName[256] = {};
    char proFileAppIco[256] = {};
};
