#pragma once

// Whether the screen the program shows on composites its windows. Only then
// do translucent windows show what lies behind them: on an X screen without a
// compositing manager their transparent pixels come out black. Screens that
// are not X (an offscreen buffer, Wayland) count as compositing. The answer is
// kept for a few seconds, so asking once per pop-up costs nothing.
bool screenHasCompositing();
