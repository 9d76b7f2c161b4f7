#pragma once

typedef struct _XDisplay Display;

// Translates X keys into Windows virtual-key codes through their key symbols,
// so the codes follow the keyboard layout as they do on Windows. Left and
// right modifiers stay apart; the keypad gives digits while Num Lock is on
// and cursor keys while it is off.
class X11VirtualKeyMap
{
public:
    // 0 when the key symbol has no virtual-key code.
    static int virtualKeyForKeysym(unsigned long keysym);
    // The key code of an event with the modifier state it carried.
    static int virtualKeyForKeycode(Display* display, int keycode, unsigned state);
};
