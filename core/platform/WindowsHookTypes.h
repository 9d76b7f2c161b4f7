#pragma once

#include <cstdint>

// The hook signals keep the parameter types and message numbers of the
// Windows low-level hooks, so their receivers read the same on every platform.
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;

// Mouse messages carried in WPARAM.
enum MouseHookMessage : unsigned {
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MOUSEWHEEL = 0x020A,
    WM_XBUTTONDOWN = 0x020B,
    WM_XBUTTONUP = 0x020C,
    WM_MOUSEHWHEEL = 0x020E,
};

// One notch of a wheel, as found in the high word of mouseData.
constexpr int WHEEL_DELTA = 120;
// Side buttons, as found in the high word of mouseData.
constexpr unsigned XBUTTON1 = 1;
constexpr unsigned XBUTTON2 = 2;

// The data of one mouse event; LPARAM points at it while the signal is
// being delivered, and only then.
struct MSLLHOOKSTRUCT
{
    struct
    {
        std::int32_t x = 0;
        std::int32_t y = 0;
    } pt;                      // screen position of the pointer
    std::uint32_t mouseData = 0; // wheel delta or side button in the high word
    std::uint32_t flags = 0;
    std::uint32_t time = 0;     // milliseconds, the display server's clock
    std::uintptr_t dwExtraInfo = 0;
};

// The signed value kept in the high word of mouseData.
inline int mouseDataHighWord(std::uint32_t mouseData)
{
    return static_cast<std::int16_t>(mouseData >> 16);
}
