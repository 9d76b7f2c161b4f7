#pragma once

#include <QString>
#include <QStringList>

// Values shared by the key assignment pages, the custom key list and the
// device control that carries the assignments out. Every value is stored as
// decimal text in the key's item of the profile file.

// The kind of a key assignment (the item's operateType).
enum class OperateType : int {
    RemapKey = 0,
    Macro = 1,
    CombinationKey = 2,
    Multimedia = 3,
    Mouse = 4,
    Disable = 5,
    Text = 6,
    SwitchProfile = 7,
    OpenApp = 8,
    Shortcuts = 9,
};

// Value of a multimedia assignment.
enum class MultimediaAction : int {
    VolAdd = 0,
    VolLower = 1,
    Mute = 2,
    PlayOrPause = 3,
    Next = 4,
    Previous = 5,
    VideoStop = 6,
};

// Value of a mouse assignment.
enum class MouseAction : int {
    MouseLeft = 0,
    MouseCenter = 1,
    MouseRight = 2,
    MouseWheelUp = 3,
    MouseWheelDown = 4,
    Going = 5,
    Return = 6,
};

// Value of a shortcut assignment.
enum class HotKeyAction : int {
    CloseWindow = 0,  // Alt+F4
    ChangWindow = 1,  // Alt+Tab; no page writes it, stored ones still work
    ShowDesktop = 2,  // Win+D
    OpenMyComputer = 3, // Win+E
    LockingComputer = 4, // Win+L
    Copy = 5,
    Cut = 6,
    Paste = 7,
    Find = 8,
    CreateNew = 9,
    Print = 10,
    Save = 11,
};

// What the on-screen keyboard is picking keys for.
enum SoftKeyboardMode : int {
    SoftKeyboardModeNone = -1,
    SoftKeyboardModeRemap = 0,
    SoftKeyboardModeCombination = 1,
    SoftKeyboardModeOther = 2,
};

// The modifier bit set of byte 6 of the keyboard's key report and of the first
// number of a combination's Value. Bit n stands for HID usage 224 + n.
namespace ModifierBits {

constexpr int FirstModifierUsage = 224;
constexpr int LastModifierUsage = 231;

// "L_CTRL" .. "R_WIN" for bit 0 .. 7; empty for any other bit number.
QString bitName(int bit);
// Names of the bits set in the low eight bits, in bit order.
QStringList names(int bits);
// The bit (1 .. 128) of a modifier usage 224 .. 231; 0 for any other usage.
int bitOfUsage(int usage);
// The usage of a bit set holding exactly one bit; -1 for none or several.
int usageOfSingleBit(int bits);

} // namespace ModifierBits
